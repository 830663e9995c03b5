/*
 * Decides which object receives effect and debug-drawing requests. Both Current() methods try the
 * pointer installed in the live runtime's slots, then that runtime's own object, and with no
 * runtime live a static one that drops the request. The slots hold plain pointers, so an installed
 * object must stay alive until it is replaced or set to null.
 */
#include "engine/render/ScreenEffects.h"

#include "engine/core/Installed.h"

namespace engine {

namespace {
// What requests reach with no runtime live: nothing keeps them.
class DroppedScreenEffects final : public ScreenEffects {
public:
    void PlayShockWave(const ShockWaveRequest&) override {}
    void SetBloomEnabled(bool) override {}
    bool bloomEnabled() const override { return false; }
};

class DroppedDebugDraw final : public DebugDraw {
public:
    void Line(const DebugLine&) override {}
    void Break() override {}
};

ScreenEffectsSlots& Slots() { return Installed<ScreenEffectsSlots>::Require("the screen effects"); }
}  // namespace

ScreenEffects& ScreenEffects::Current() {
    static DroppedScreenEffects dropped;
    ScreenEffectsSlots* live = Installed<ScreenEffectsSlots>::Get();
    if (!live) return dropped;
    return live->effects ? *live->effects : live->undrawnEffects;
}

void ScreenEffects::Install(ScreenEffects* effects) {
    // Null with no runtime live has nothing to undo and returns quietly; a real pointer goes on to
    // Slots().
    if (effects || Installed<ScreenEffectsSlots>::Get()) Slots().effects = effects;
}

DebugDraw& DebugDraw::Current() {
    static DroppedDebugDraw dropped;
    ScreenEffectsSlots* live = Installed<ScreenEffectsSlots>::Get();
    if (!live) return dropped;
    return live->draw ? *live->draw : live->recordingDraw;
}

void DebugDraw::Install(DebugDraw* draw) {
    if (draw || Installed<ScreenEffectsSlots>::Get()) Slots().draw = draw;
}

}  // namespace engine
