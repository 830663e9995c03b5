/*
 * Gives each live object a slot in one table and lets handles look it up there. Construction takes
 * a freed slot if there is one, and destruction empties the slot and raises its generation.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}
}  // namespace

Object* ObjectHandle::Get() const {
    const auto& slots = Table().slots;
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

Object::Object() {
    auto& table = Table();
    if (table.freeSlots.empty()) {
        _slot = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    } else {
        _slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    Slot& s = table.slots[_slot];
    s.object = this;
    _generation = s.generation;
}

Object::~Object() {
    auto& table = Table();
    Slot& s = table.slots[_slot];
    s.object = nullptr;
    // Makes older handles stale: one holding slot 3, generation 1 no longer matches once the slot
    // is at 2, even with a new object in it.
    ++s.generation;
    table.freeSlots.push_back(_slot);
}

}  // namespace engine
