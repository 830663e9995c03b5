#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/Installed.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceTexts.h"
#include "engine/store/PreferenceStore.h"
#include "engine/trace/Trace.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

// What the engine's facades once kept in process-wide statics, each installed for as long
// as this runtime lives: made before its systems, gone after them.
struct Runtime::OwnedState {
    Installed<ApplicationState>::Own application;
    Installed<ScreenSize>::Own screen;
    Installed<PreferenceSlot>::Own preferences;
    Installed<ImmediateDrawRequests>::Own immediateDraw;
    Installed<ScreenEffectsSlots>::Own screenEffects;
    Installed<FontMetricsSlot>::Own fontMetrics;
    Installed<SpriteAtlases>::Own spriteAtlases;
    Installed<ServiceTexts>::Own serviceTexts;
    Installed<PlatformServicesSlot>::Own platformServices;
    Installed<GameClockStart>::Own clockStart;
    Installed<HttpDelivery>::Own httpDelivery;
};

Runtime::Runtime() : _owned(std::make_unique<OwnedState>()) {
    input();
    audio();
    AddStageHook(FrameStage::ClockSet, [this] { audio().Advance(time().unscaledDeltaTime); });
    AddStageHook(FrameStage::AfterUpdate, [] { HttpClient::PumpAll(); });
    AddStageHook(FrameStage::SceneBuilt, [this] { Trace::Emit("scene", {{"name", activeSceneName()}}); });
}

// The objects go first, while the systems their last hooks reach are still there; the
// systems before the state they may reach.
Runtime::~Runtime() {
    Shutdown();
    DropSystems();
}

// Every world is a runtime: Runtime is the one class made from World (its constructor is
// protected).
Runtime* Runtime::Current() { return static_cast<Runtime*>(World::Current()); }

Runtime& Component::runtime() const { return static_cast<Runtime&>(world()); }

Runtime& SceneObject::runtime() const { return static_cast<Runtime&>(world()); }

void Runtime::RegisterTemplate(std::string path, TemplateBuilder builder) {
    World::RegisterTemplate(std::move(path), [build = std::move(builder)](World& world) -> SceneObject& {
        return build(static_cast<Runtime&>(world));
    });
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    World::RegisterScene(std::move(name),
                         [build = std::move(builder)](World& world) { build(static_cast<Runtime&>(world)); });
}

PhysicsWorld& Runtime::physics() { return System<PhysicsWorld>(); }

ApplicationState& Runtime::application() { return _owned->application.value; }
ScreenSize& Runtime::screen() { return _owned->screen.value; }
PreferenceStore* Runtime::preferences() const { return _owned->preferences.value.store; }
void Runtime::SetPreferences(PreferenceStore* store) { _owned->preferences.value.store = store; }

}  // namespace engine
