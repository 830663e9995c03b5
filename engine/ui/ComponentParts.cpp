#include "engine/ui/ComponentParts.h"

#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
char* Address(Component& component) { return reinterpret_cast<char*>(&component); }
}  // namespace

ComponentParts::Parts ComponentParts::Of(Component& component) {
    const std::type_info* type = &typeid(component);
    auto found = _byClass.find(type);
    if (found == _byClass.end()) {
        const auto offset = [&](void* part) { return part ? static_cast<char*>(part) - Address(component) : kNone; };
        found = _byClass
                    .emplace(type, Offsets{offset(dynamic_cast<Widget*>(&component)),
                                           offset(dynamic_cast<PointerHandler*>(&component))})
                    .first;
    }
    const Offsets& at = found->second;
    return {at.widget == kNone ? nullptr : reinterpret_cast<const Widget*>(Address(component) + at.widget),
            at.handler == kNone ? nullptr : reinterpret_cast<PointerHandler*>(Address(component) + at.handler)};
}

}  // namespace engine
