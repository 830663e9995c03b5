#pragma once
// The HUD while a stage is played: score, fever gauge, one heart per planet hit point, the
// pause button and a guide text for the first seconds. It also switches pages on the events
// that end, restart or continue a stage; it hears them only while it is open.

#include <vector>

#include "base/EventMsg.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/hud/HpUi.h"
#include "ui/pages/MainPanelUi.h"

namespace engine {
class Runtime;
}

namespace og {

class StageUi final : public MainPanelUi {
public:
    static constexpr float kGuideSeconds = 5.0f;
    static constexpr float kHeartSpacing = 35.0f;
    static constexpr float kEvenHeartOffset = 25.0f;

    // The page object "Stage" under `parent`: "ScoreLb", "FeverSl", "HpGrid" with the hearts
    // "Hp0".., "GuideGo" with "GuideLb", and "PauseBt".
    static StageUi& Build(engine::Runtime& rt, engine::SceneObject& parent);

    // The base opening, then the guide shows afresh; while the camera still moves in, the
    // pause button stays hidden until ActivatePauseBt.
    void OpenUi() override;
    void RegisterEventListener() override;
    void UnregisterEventListener() override;
    // Score, fever gauge and hearts from the round and the settings.
    void Refresh() override;

    void HandleEventType(const EventMsg& eventMsg);
    // Pauses the play and opens the option popup; cancelling it resumes.
    void OnClickPauseBt();
    // Counts the guide's time and hides it after kGuideSeconds.
    void UpdateBezierMove();

    // Shows one heart per hit point of a planet of `fullHp`, filled while `hp` lasts; the
    // hearts beyond `fullHp` hide.
    void LayoutHearts(int fullHp, int hp);
    float guideTime() const { return _guideTime; }

protected:
    void Update() override { UpdateBezierMove(); }

private:
    void ShowPauseBt(bool shown);

    engine::Ref<engine::Label> _scoreLb;
    engine::Ref<engine::Label> _guildLb;
    engine::Ref<engine::Slider> _feverSl;
    engine::Ref<engine::SceneObject> _guideGo;
    engine::Ref<engine::Button> _pauseBt;
    std::vector<engine::Ref<HpUi>> _hpUis;
    float _guideTime = 0.0f;
    int _shownHearts = -1;  // what the last "hud" trace line said
    std::string _shownScore;
};

}  // namespace og
