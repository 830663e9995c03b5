/*
 * Registers a scenario command that opens the shop popup; its arguments are checked when the
 * action is built, the game's state when it runs.
 */
#include "app/ShopCommand.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/script/ScenarioScript.h"
#include "game/GameMgr.h"
#include "ui/shop/StoreInfoPopup.h"

namespace og {

void AddShopCommand(engine::ScenarioRunner& runner) {
    runner.AddCommand("shop", [](const std::vector<std::string>& args) -> engine::ScenarioRunner::Action {
        if (!args.empty()) throw std::invalid_argument("expected: shop");
        return [](engine::ScenarioRunner& r) {
            // Noted before the check, so a run that only warns leaves the note too.
            r.Note("shop");
            const GameMgr* mgr = GameMgr::Instance();
            if (!mgr || !mgr->gameInfo() || !mgr->isInGameUi()) {
                engine::Log::Warning("shop: the game scene is not running yet");
                return;
            }
            StoreInfoPopup::Open();
        };
    });
}

}  // namespace og
