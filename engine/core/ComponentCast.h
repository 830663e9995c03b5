#pragma once
// Casts from a component to any class it may also be, without dynamic_cast's walk of the
// class tree (GCC compares class names with strcmp at each step). Where a class lies inside
// a component depends only on the component's own class, so the first dynamic_cast for each
// (component class, target) pair is kept as an offset and later casts add it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

// Ids of the component classes, dense from 1 in the order each is first added to an object;
// 0 marks a component never added through AddComponent.
uint32_t NewComponentClassId();
// The highest id given so far.
uint32_t LastComponentClassId();

template <class T>
uint32_t ComponentClassId() {
    static const uint32_t id = NewComponentClassId();
    return id;
}

inline constexpr std::ptrdiff_t kCastNotLearnt = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kCastFails = kCastNotLearnt + 1;

// Per target class, by component class id: how far the target lies from the Component base.
template <class T>
constinit inline std::vector<std::ptrdiff_t> tCastOffsets{};

template <class T>
T* LearnCast(Component& component, uint32_t classId) {
    T* cast = dynamic_cast<T*>(&component);
    std::vector<std::ptrdiff_t>& offsets = tCastOffsets<T>;
    // Room for every class known now: a pair first met in play (a bullet's first hit on a
    // unit) then only fills its entry.
    if (offsets.size() <= classId) offsets.resize(std::max(classId, LastComponentClassId()) + 1, kCastNotLearnt);
    offsets[classId] =
        cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(&component) : kCastFails;
    return cast;
}

enum class CastAnswer : uint8_t { NotLearnt, Fails, Succeeds };

// What casts of components of class `classId` to T give, once one was made.
template <class T>
CastAnswer LearntCast(uint32_t classId) {
    using Target = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Target, Component>) {
        return CastAnswer::Succeeds;
    } else {
        const std::vector<std::ptrdiff_t>& offsets = tCastOffsets<Target>;
        if (classId >= offsets.size() || offsets[classId] == kCastNotLearnt) return CastAnswer::NotLearnt;
        return offsets[classId] == kCastFails ? CastAnswer::Fails : CastAnswer::Succeeds;
    }
}

}  // namespace detail

// Answers as dynamic_cast<T*>(component) does.
template <class T>
T* ComponentCast(Component* component) {
    using Target = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Target, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const uint32_t classId = component->_classId;
        if (classId == 0) return dynamic_cast<Target*>(component);
        const std::vector<std::ptrdiff_t>& offsets = detail::tCastOffsets<Target>;
        if (classId < offsets.size()) {
            const std::ptrdiff_t offset = offsets[classId];
            if (offset == detail::kCastFails) return nullptr;
            if (offset != detail::kCastNotLearnt)
                return reinterpret_cast<Target*>(reinterpret_cast<char*>(component) + offset);
        }
        return detail::LearnCast<Target>(*component, classId);
    }
}

}  // namespace engine
