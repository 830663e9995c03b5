#pragma once
// A second play HUD kept for a collection mode: counters, a broken-planet backdrop and a
// pause button that opens the option popup without pausing. Nothing switches to it.

#include "base/EventMsg.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenVector.h"
#include "ui/pages/MainPanelUi.h"

namespace engine {
class Runtime;
}

namespace og {

class CollectionStageUi final : public MainPanelUi {
public:
    // The page object "CollectionStage" under `parent`: "CountLb", "ItemCountLb" (with its
    // pulse), "BrokenBgSp", "BrokenBt" and "PauseBt".
    static CollectionStageUi& Build(engine::Runtime& rt, engine::SceneObject& parent);

    // The base opening, then the broken backdrop is hidden.
    void OpenUi() override;
    void RegisterEventListener() override;
    void UnregisterEventListener() override;
    void HandleEventType(const EventMsg& eventMsg);

    void OnClickBrokenBt();
    void OnClickPauseBt();

private:
    engine::Ref<engine::Label> _countLb;
    engine::Ref<engine::Label> _itemCountLb;
    engine::Ref<engine::SceneObject> _brokenBgSp;
    engine::Ref<engine::TweenScale> _itemCountTw;
};

}  // namespace og
