#include "engine/runtime/Runtime.h"

#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/trace/Trace.h"

namespace engine {

Runtime::Runtime() {
    input();
    audio();
    AddStageHook(FrameStage::ClockSet, [this] { audio().Advance(time().unscaledDeltaTime); });
    AddStageHook(FrameStage::AfterUpdate, [] { HttpClient::PumpAll(); });
    AddStageHook(FrameStage::SceneBuilt, [this] { Trace::Emit("scene", {{"name", activeSceneName()}}); });
}

// The objects go first, while the systems their last hooks reach are still there.
Runtime::~Runtime() { Shutdown(); }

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

}  // namespace engine
