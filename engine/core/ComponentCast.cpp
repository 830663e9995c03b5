/*
 * Hands out component class ids and keeps the registered cast tables long enough to be indexed by
 * every id given so far, growing them both on a new id and on registration.
 */
#include "engine/core/ComponentCast.h"

namespace engine::detail {

namespace {
uint32_t gLastClassId = 0;

std::vector<std::vector<std::ptrdiff_t>*>& SizedTables() {
    static std::vector<std::vector<std::ptrdiff_t>*> tables;
    return tables;
}
}  // namespace

uint32_t NewComponentClassId() {
    ++gLastClassId;
    for (std::vector<std::ptrdiff_t>* table : SizedTables()) table->resize(gLastClassId + 1, kCastNotLearnt);
    return gLastClassId;
}

void KeepCastTableSized(std::vector<std::ptrdiff_t>& table) {
    // The address is kept, so a registered table must not move or die.
    SizedTables().push_back(&table);
    table.resize(gLastClassId + 1, kCastNotLearnt);
}

}  // namespace engine::detail
