/*
 * Gives objects reusable slots and ids that only count up, so an old handle to a reused slot fails
 * the id comparison.
 */
#include "platform/engine/Handle.h"

#include "platform/engine/SceneObject.h"

namespace eng {

ObjectTable& ObjectTable::Instance() {
  static ObjectTable table;
  return table;
}

uint32_t ObjectTable::Add(SceneObject* object, uint64_t& id) {
  id = nextId_++;
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot] = {object, id};
  return slot;
}

void ObjectTable::Remove(uint32_t slot) {
  if (slot >= slots_.size()) return;
  // Resets the id to 0, which Add does not issue because counting starts at 1.
  slots_[slot] = {};
  free_.push_back(slot);
}

ObjectRef::ObjectRef(const SceneObject* object) {
  if (!object) return;
  slot_ = object->Slot();
  id_ = object->Id();
}

}  // namespace eng
