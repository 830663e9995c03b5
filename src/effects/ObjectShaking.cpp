/*
 * SetShaking records the current position as home and starts a countdown; Update then switches
 * between home and a random offset, and ends at home when the time is up. Both do nothing while
 * the handle set by Init yields no object.
 */
#include "effects/ObjectShaking.h"

#include "base/TimeMgr.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

namespace og {

void ObjectShaking::Init(engine::SceneObject& owner) { _transform = &owner; }

void ObjectShaking::SetLocal(engine::Vec2 p) {
    if (engine::SceneObject* obj = _transform.Get()) obj->transform().SetLocalPosition(p);
}

void ObjectShaking::SetShaking(int power, float time) {
    engine::SceneObject* obj = _transform.Get();
    if (!obj) return;
    const engine::Vec3 local = obj->transform().localPosition();
    // A shake cut short leaves the object off its height: put it back first.
    if (_origPos.y != 0.0f && local.y != _origPos.y) SetLocal({local.x, _origPos.y});
    // Read again after the correction above, so that the new home has the restored height.
    _origPos = obj->transform().localPosition().XY();
    _shakingPower = power;
    _shakingTime = time;
    _shaking = true;
}

void ObjectShaking::Update() {
    engine::SceneObject* obj = _transform.Get();
    if (!_shaking || !obj) return;
    _shakingTime -= TimeMgr::DeltaTime();
    if (_shakingTime <= 0.0f) {
        _shaking = false;
        SetLocal(_origPos);
        return;
    }
    const bool apply = _shakingApply;
    _shakingApply = !_shakingApply;
    // Going home between offsets keeps them from adding up, since each one is applied to the
    // current position.
    if (!apply) {
        SetLocal(_origPos);
        return;
    }
    engine::Random& random = obj->runtime().random();
    const int dir = random.Range(0, 8);
    // A power of 3 gives a bound of 30, so at most 0.3 units; diagonal directions move that far on
    // both axes.
    const float e = static_cast<float>(random.Range(0, _shakingPower * 10)) / 100.0f;
    static constexpr engine::Vec2 kDirs[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
    const engine::Vec2 p = obj->transform().localPosition().XY();
    SetLocal(p + kDirs[dir] * e);
}

}  // namespace og
