#pragma once
// The runtime is the world with the systems it drives: the input (fed by the backend before
// each frame), the sound clock at the frame's start, the physics world as a fixed-step hook,
// the web-request callbacks after Update, and a trace line per scene load.
//
// It also owns what the engine's static facades (Application, Random::Global, Screen,
// PreferenceStore::Current, …) read and change, so every runtime starts from the start-up
// state and leaves nothing behind.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class PhysicsWorld;
class PreferenceStore;
struct ApplicationState;
struct ScreenSize;

class Runtime final : public World {
public:
    using SceneBuilder = std::function<void(Runtime&)>;
    using TemplateBuilder = std::function<SceneObject&(Runtime&)>;

    Runtime();
    ~Runtime() override;

    // The most recently constructed runtime that is still alive.
    static Runtime* Current();

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    void RegisterScene(std::string name, SceneBuilder builder);

    Input& input() { return System<Input>(); }
    Audio& audio() { return System<Audio>(); }
    // The 2D trigger world, made on first use; it steps as a fixed-step hook.
    PhysicsWorld& physics();

    // ---- state of the device and the process ----
    ApplicationState& application();
    ScreenSize& screen();
    // The store game code saves to; null until set. The caller keeps ownership.
    PreferenceStore* preferences() const;
    void SetPreferences(PreferenceStore* store);

private:
    struct OwnedState;
    std::unique_ptr<OwnedState> _owned;
};

}  // namespace engine
