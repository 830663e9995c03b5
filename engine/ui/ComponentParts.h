#pragma once
// The UI parts of a component, by its concrete class: the widget, the pointer handler, the
// panel and whether it is a root. The layout walk asks this of every component it visits; a
// dynamic_cast walks the class tree each time (and a typeid compare may compare names), so
// each class is cast once and its parts' offsets kept.

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

class Panel;
class PointerHandler;
class Widget;

class ComponentParts {
public:
    struct Parts {
        const Widget* widget;
        PointerHandler* handler;
        const Panel* panel;
        bool root;  // a UiRoot
    };
    Parts Of(Component& component);

private:
    struct Offsets {
        std::ptrdiff_t widget;  // from the component to its part, or kNone
        std::ptrdiff_t handler;
        std::ptrdiff_t panel;
        bool root;
    };
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // no such part
    const Offsets& Find(const std::type_info* type, Component& component);

    // By type_info address: a class seen through two addresses is only cast twice.
    std::unordered_map<const std::type_info*, Offsets> _byClass;
    // The classes seen last, by a few bits of their address, in front of the map.
    struct Recent {
        const std::type_info* type = nullptr;
        Offsets offsets{};
    };
    std::array<Recent, 32> _recent{};
};

}  // namespace engine
