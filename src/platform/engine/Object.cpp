/*
 * Hands out registry slots to objects and resolves ids back to them. A constructor takes a freed
 * slot or appends one, and the destructor empties the slot for reuse.
 */
#include "platform/engine/Object.h"

#include <cassert>
#include <vector>

namespace bv {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the empty handle
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
  uint64_t serials = 0;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

Object::Object() {
  Registry& r = Reg();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    // Growth may move the slots, so ids hold an index and not a pointer.
    r.slots.push_back(Slot{});
  }
  r.slots[index].object = this;
  id_ = ObjectId{index, r.slots[index].generation};
  serial_ = ++r.serials;
  ++r.live;
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.slots[id_.index];
  assert(s.object == this);
  s.object = nullptr;
  // If slot 5 held generation 1, old ids {5, 1} stop matching once it becomes 2, even after a new
  // object takes the slot.
  ++s.generation;
  r.freeSlots.push_back(id_.index);
  --r.live;
}

Object* Object::Resolve(ObjectId id) {
  if (id.index == 0) return nullptr;
  const Registry& r = Reg();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Reg().live; }

}  // namespace bv
