/*
 * Hands the blended vector to the object's transform, relative to its parent.
 */
#include "engine/ui/TweenVector.h"

#include "engine/core/SceneObject.h"

namespace engine {

void TweenScale::Apply(Vec3 value) { transform().SetLocalScale(value); }

void TweenPosition::Apply(Vec3 value) { transform().SetLocalPosition(value); }

}  // namespace engine
