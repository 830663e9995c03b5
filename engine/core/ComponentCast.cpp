#include "engine/core/ComponentCast.h"

namespace engine::detail {

uint32_t NewComponentClassId() {
    static uint32_t last = 0;
    return ++last;
}

}  // namespace engine::detail
