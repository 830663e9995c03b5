#include "engine/core/ComponentCast.h"

namespace engine::detail {

namespace {
uint32_t gLastClassId = 0;
}  // namespace

uint32_t NewComponentClassId() { return ++gLastClassId; }

uint32_t LastComponentClassId() { return gLastClassId; }

}  // namespace engine::detail
