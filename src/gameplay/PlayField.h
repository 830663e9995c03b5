#pragma once
// The objects of the game scene's play field that the game states and the game manager
// work with; built with the scene.

#include <string>

#include "engine/core/Object.h"
#include "engine/render/Rect.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class CameraCtrl;
class ObjectPool;
class Planet;
class Satellite;
class ShipJoystick;

struct PlayField {
    engine::Ref<CameraCtrl> camCtrl;
    engine::Ref<engine::SceneObject> canvas;  // holds the joystick
    engine::Ref<ShipJoystick> joystick;
    engine::Ref<Satellite> satellite;
    engine::Ref<Planet> planet;
    engine::Ref<ObjectPool> pool;
    engine::Rect enemySpawnBoundry;  // its width is the diameter of the enemy spawn ring
    std::string playableAtlas;       // name of the sprite atlas of the play field
};

}  // namespace og
