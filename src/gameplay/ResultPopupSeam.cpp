/*
 * Routes a request for the result popup to the installed opener, or to the popup manager when
 * there is none, and reduces the manager's close result to the yes/no answer the caller takes.
 */
#include "gameplay/ResultPopupSeam.h"

#include <memory>

#include "engine/trace/Trace.h"
#include "ui/PopupData.h"
#include "ui/PopupManager.h"

namespace og {

namespace {
ResultPopupSeam::Opener& CurrentOpener() {
    // A function-local static is built on first use, so SetOpener works however early it is
    // called.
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
    PopupManager* popups = PopupManager::Instance();
    // Without a manager nothing opens and onClose is not called.
    if (!popups) return;
    popups->ShowPopup(PopupType::GameResultPopup, PopupBtType::kOk, std::make_shared<IntPopupData>(prevMoney),
                      [onClose = std::move(onClose)](BtResultType result, PopupDataPtr) {
                          if (onClose) onClose(result == BtResultType::kOk);
                      });
}

}  // namespace og
