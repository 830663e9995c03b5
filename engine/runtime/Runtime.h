#pragma once
// The runtime is the world with the systems it drives: the input (fed by the backend before
// each frame), the sound clock at the frame's start, the physics world as a fixed-step hook,
// the web-request callbacks after Update, and a trace line per scene load.
//
// One runtime is current at a time; the static facades (Time, Application events) use it.

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class PhysicsWorld;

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
};

}  // namespace engine
