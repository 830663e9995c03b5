#pragma once
// Setting a value the root's layout reads: a changed value marks the object, so the next
// layout walks it again.

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
void SetLayoutField(Transform& transform, T& field, const T& value) {
    if (field == value) return;
    field = value;
    transform.MarkChanged();
}

}  // namespace engine
