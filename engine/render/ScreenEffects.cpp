#include "engine/render/ScreenEffects.h"

namespace engine {

namespace {
RecordingScreenEffects& DefaultEffects() {
    static RecordingScreenEffects effects;
    return effects;
}
ScreenEffects*& InstalledEffects() {
    static ScreenEffects* effects = nullptr;
    return effects;
}
RecordingDebugDraw& DefaultDebugDraw() {
    static RecordingDebugDraw draw;
    return draw;
}
DebugDraw*& InstalledDebugDraw() {
    static DebugDraw* draw = nullptr;
    return draw;
}
}  // namespace

ScreenEffects& ScreenEffects::Current() {
    return InstalledEffects() ? *InstalledEffects() : DefaultEffects();
}
void ScreenEffects::Install(ScreenEffects* effects) { InstalledEffects() = effects; }

DebugDraw& DebugDraw::Current() { return InstalledDebugDraw() ? *InstalledDebugDraw() : DefaultDebugDraw(); }
void DebugDraw::Install(DebugDraw* draw) { InstalledDebugDraw() = draw; }

}  // namespace engine
