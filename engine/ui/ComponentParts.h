#pragma once
// The widget and pointer-handler parts of a component, by its concrete class. The layout walk
// asks this of every component of its tree each frame; a dynamic_cast walks the class tree
// each time, so each class is cast once and its parts' offsets kept.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

class PointerHandler;
class Widget;

class ComponentParts {
public:
    struct Parts {
        const Widget* widget;
        PointerHandler* handler;
    };
    Parts Of(Component& component);

private:
    struct Offsets {
        std::ptrdiff_t widget;  // from the component to its part, or kNone
        std::ptrdiff_t handler;
    };
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // no such part
    // By type_info address: a class seen through two addresses is only cast twice.
    std::unordered_map<const std::type_info*, Offsets> _byClass;
};

}  // namespace engine
