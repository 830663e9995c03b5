#pragma once
// Casts from a component to any class it may also be, without dynamic_cast's walk of the
// class tree (GCC compares class names with strcmp at each step). Where a class lies inside
// a component depends only on the component's own class, so the first dynamic_cast for each
// (component class, target) pair is kept as an offset and later casts add it.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

inline constexpr std::ptrdiff_t kCastNotLearnt = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kCastFails = kCastNotLearnt + 1;

// Per target class, by component class id: how far the target lies from the Component base.
template <class T>
constinit inline std::vector<std::ptrdiff_t> tCastOffsets{};

// Ids of the component classes, dense from 1 in the order each is first added to an object;
// 0 marks a component never added through AddComponent. A new id makes room for itself in
// every target's table, so a cast first made in play (a bullet's first hit on a unit) only
// fills its entry.
uint32_t NewComponentClassId();
// Keeps `table` with an entry for every class id, those given later too.
void KeepCastTableSized(std::vector<std::ptrdiff_t>& table);

template <class T>
void SizeCastTable() {
    static const bool kept = (KeepCastTableSized(tCastOffsets<T>), true);
    (void)kept;
}

// A component class is a target too: its table is sized when the class is first added.
template <class T>
uint32_t ComponentClassId() {
    static const uint32_t id = [] {
        const uint32_t made = NewComponentClassId();
        SizeCastTable<T>();
        return made;
    }();
    return id;
}

template <class T>
T* LearnCast(Component& component, uint32_t classId) {
    SizeCastTable<T>();
    T* cast = dynamic_cast<T*>(&component);
    tCastOffsets<T>[classId] =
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
