/*
 * Gives each object an id and turns ids back into pointers through one global table. Construction
 * takes a slot, destruction frees it, and the generation stored in the slot tells a current id
 * from an old one. The table has no lock.
 */
#include "engine/core/object.h"

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    // Slot zero is never handed out so a default ObjectId is always empty.
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;

    ObjectId acquire(Object* object) {
        std::uint32_t index;
        // Reuses the slot freed last, which keeps the table from growing while free slots remain.
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        return ObjectId{index, slots[index].generation};
    }

    void release(ObjectId id) {
        Slot& slot = slots[id.slot];
        slot.object = nullptr;
        // Makes old ids stale: after slot 5 with generation 1 is freed, its next object gets {5,
        // 2}, and {5, 1} resolves to nullptr.
        ++slot.generation;
        freeSlots.push_back(id.slot);
    }
};

ObjectTable& table() {
    static ObjectTable s_table;
    return s_table;
}

}  // namespace

Object::Object() : m_id(table().acquire(this)) {}

// A copy is a new object with an identity of its own.
Object::Object(const Object&) : m_id(table().acquire(this)) {}

// Assignment keeps the target's own id, so handles to it stay valid.
Object& Object::operator=(const Object&) {
    return *this;
}

Object::~Object() {
    table().release(m_id);
}

Object* Object::resolve(ObjectId id) {
    if (!id) {
        return nullptr;
    }
    const ObjectTable& t = table();
    if (id.slot >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
