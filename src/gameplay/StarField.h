#pragma once
// The stars behind the play field: three layers of dim points that drift slowly down and
// follow the camera by less the farther they are, so the field has depth as the camera
// moves and shakes. Placed by a fixed pattern, not the game's random source, so they
// change nothing of a seeded game.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace og {

class StarField final : public engine::Component {
public:
    static constexpr int kLayers = 3;
    static constexpr int kStarsPerLayer = 40;
    static constexpr engine::Vec2 kHalfSpan{6.0f, 10.0f};  // the lobby framing's view and more

    engine::Ref<engine::SceneObject> camera;
    std::string atlas;

    // Where a layer's origin lies for a camera at `camera` after `seconds`: it follows the
    // camera by its share (near layers less, so they slide past) and drifts down.
    static engine::Vec2 LayerOffset(int layer, engine::Vec2 camera, float seconds);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Layer {
        engine::Ref<engine::SceneObject> holder;
        // Lowest and highest local height of its stars: while all lie inside the band around
        // the camera, no star needs to move.
        float lowest = 0.0f;
        float highest = 0.0f;
    };
    // Moves the layer's stars that left the band [bottom, bottom + span) back into it, by
    // whole spans.
    static void Wrap(Layer& layer, float bottom);

    std::vector<Layer> _layers;
};

}  // namespace og
