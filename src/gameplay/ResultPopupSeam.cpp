#include "gameplay/ResultPopupSeam.h"

#include "engine/core/Log.h"
#include "engine/trace/Trace.h"

namespace og {

namespace {
ResultPopupSeam::Opener& CurrentOpener() {
    static ResultPopupSeam::Opener opener;
    return opener;
}
}  // namespace

void ResultPopupSeam::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

void ResultPopupSeam::Open(int prevMoney, CloseCallback onClose) {
    engine::Trace::Emit("popup", {{"type", "GameResultPopup"}, {"prevMoney", prevMoney}});
    if (const Opener& opener = CurrentOpener()) {
        opener(prevMoney, std::move(onClose));
        return;
    }
    engine::Log::Warning("No game result popup can be shown yet");
}

}  // namespace og
