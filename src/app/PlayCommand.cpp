#include "app/PlayCommand.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/script/ScenarioScript.h"
#include "game/GameMgr.h"
#include "state/GameInfo.h"
#include "ui/pages/GameUiCtrl.h"

namespace og {

void AddPlayCommand(engine::ScenarioRunner& runner) {
    runner.AddCommand("play", [](const std::vector<std::string>& args) -> engine::ScenarioRunner::Action {
        if (args.size() > 1 || (args.size() == 1 && args[0] != "tutorial"))
            throw std::invalid_argument("expected: play [tutorial]");
        const bool tutorial = !args.empty();
        return [tutorial](engine::ScenarioRunner& r) { RunPlayCommand(r, tutorial); };
    });
}

void RunPlayCommand(engine::ScenarioRunner& runner, bool tutorial) {
    runner.Note(tutorial ? "play tutorial" : "play");  // also when it only warns: a replay warns alike
    GameMgr* mgr = GameMgr::Instance();
    GameInfo* info = mgr ? mgr->gameInfo() : nullptr;
    if (!info || !mgr->isInGameUi()) {
        engine::Log::Warning("play: the game scene is not running yet");
        return;
    }
    info->EnterStage(GamePageType::Stage, tutorial);
    // At once, not behind a fade: a script may play while the opening fade runs.
    if (auto* ui = dynamic_cast<GameUiCtrl*>(mgr->gameUi())) ui->RefreshMainPanelUi(GamePageType::Stage);
}

}  // namespace og
