/*
 * Finds the widget, handler and panel parts of a component without repeating the casts. Of tries a
 * small array first, then Find's map, and a class new to the map is cast once. The result is
 * stored as byte offsets, which fit other objects of the same concrete class because their base
 * parts lie at the same distances.
 */
#include "engine/ui/ComponentParts.h"

#include "engine/ui/Panel.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
char* Address(Component& component) { return reinterpret_cast<char*>(&component); }

template <class Part>
Part* At(Component& component, std::ptrdiff_t offset, std::ptrdiff_t none) {
    return offset == none ? nullptr : reinterpret_cast<Part*>(Address(component) + offset);
}
}  // namespace

const ComponentParts::Offsets& ComponentParts::Find(const std::type_info* type, Component& component) {
    auto found = _byClass.find(type);
    if (found == _byClass.end()) {
        // A missing part gives kNone rather than 0, since 0 is a real offset: a part starting at
        // the component's own address.
        const auto offset = [&](void* part) { return part ? static_cast<char*>(part) - Address(component) : kNone; };
        found = _byClass
                    .emplace(type, Offsets{offset(dynamic_cast<Widget*>(&component)),
                                           offset(dynamic_cast<PointerHandler*>(&component)),
                                           offset(dynamic_cast<Panel*>(&component)),
                                           dynamic_cast<UiRoot*>(&component) != nullptr})
                    .first;
    }
    return found->second;
}

ComponentParts::Parts ComponentParts::Of(Component& component) {
    const std::type_info* type = &typeid(component);
    // type_info objects are at least 8-byte aligned: the bits above those pick the slot.
    Recent& recent = _recent[(reinterpret_cast<std::uintptr_t>(type) >> 3) % _recent.size()];
    // Two classes that share a slot replace each other here and fall back to the map, not to new
    // casts.
    if (recent.type != type) recent = {type, Find(type, component)};
    const Offsets& at = recent.offsets;
    return {At<const Widget>(component, at.widget, kNone), At<PointerHandler>(component, at.handler, kNone),
            At<const Panel>(component, at.panel, kNone), at.root};
}

}  // namespace engine
