#pragma once
// The banner message of the game root: the text types itself in letter by letter, types
// itself out again, and then reports that it has finished.

#include <string>

#include "base/Callbacks.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenLetters.h"
#include "ui/hud/IBattleMsgUi.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class BattleMsgUi final : public IBattleMsgUi {
public:
    static constexpr engine::Color kYellowOutline{1.0f, 187.0f / 255.0f, 0.0f, 1.0f};
    static constexpr engine::Color kYellowBottom{231.0f / 255.0f, 216.0f / 255.0f, 40.0f / 255.0f, 1.0f};
    static constexpr engine::Color kRedOutline{1.0f, 0.0f, 56.0f / 255.0f, 1.0f};
    static constexpr engine::Color kRedBottom{231.0f / 255.0f, 70.0f / 255.0f, 40.0f / 255.0f, 1.0f};

    // The hidden banner "BattleMsgUi" under `parent`, its text on "ContentLb".
    static BattleMsgUi& Build(engine::Runtime& rt, engine::SceneObject& parent);

    // "yellow" draws the text in yellow tones, any other colour in red ones. `finishCb` runs
    // once the text has typed itself in and out again.
    void Show(const std::string& color, const std::string& msg, VoidCallback finishCb) override;
    // Bound to the end of the letter tween.
    void OnFinishedTween();

private:
    engine::Ref<engine::Label> _contentLb;
    engine::Ref<engine::TweenLetters> _tweenLetters;
    VoidCallback _finishCb;
    bool _forward = false;
};

}  // namespace og
