#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class SceneObject;
class Component;

/// Process-wide table of live scene objects. A handle holds a slot and the unique id of the object
/// that lived there when the handle was made, so a dead target is detected, never dereferenced.
class ObjectTable {
 public:
  static ObjectTable& Instance();

  /// Registers an object; returns its slot and writes its unique id.
  uint32_t Add(SceneObject* object, uint64_t& id);
  /// Frees the slot of a dying object.
  void Remove(uint32_t slot);
  /// The object in `slot` if it still carries `id`.
  SceneObject* Resolve(uint32_t slot, uint64_t id) const {
    if (slot >= slots_.size() || slots_[slot].id != id) return nullptr;
    return slots_[slot].object;
  }

 private:
  struct Slot {
    SceneObject* object = nullptr;
    uint64_t id = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  uint64_t nextId_ = 1;
};

/// A reference to a scene object that knows when its object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(const SceneObject* object);

  /// The object, or null once it has been destroyed.
  SceneObject* Get() const { return id_ ? ObjectTable::Instance().Resolve(slot_, id_) : nullptr; }
  SceneObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectRef& other) const { return slot_ == other.slot_ && id_ == other.id_; }

 private:
  uint32_t slot_ = 0;
  uint64_t id_ = 0;
};

bool IsComponentAlive(const Component* component);

/// A reference to a component. Components live as long as their object (a destroyed component is
/// only flagged), so the object's handle plus the flag tell whether the pointer is still good.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: a component converts to its reference

  T* Get() const {
    if (!ptr_ || !object_.Get() || !IsComponentAlive(ptr_)) return nullptr;
    return ptr_;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  const ObjectRef& Object() const { return object_; }
  bool operator==(const Ref& other) const { return ptr_ == other.ptr_ && object_ == other.object_; }

  template <class U>
  operator Ref<U>() const {  // NOLINT: upcast
    return Ref<U>(static_cast<U*>(Get()));
  }

 private:
  ObjectRef object_;
  T* ptr_ = nullptr;
};

}  // namespace eng
