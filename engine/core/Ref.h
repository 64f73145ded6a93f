#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {

// Process-wide table behind every handle. A slot keeps the object's address and a generation
// that changes when the object is gone, so a stale handle never reaches freed memory.
// Objects are created and destroyed on the main thread only.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

struct ObjectSlots {
  std::vector<ObjectSlot> slots;
  uint32_t firstFree = 0;  // 0: none; slot 0 is never handed out
  uint32_t live = 0;
};

inline ObjectSlots g_objectSlots;

inline Object* ResolveSlot(uint32_t index, uint32_t generation) noexcept {
  auto& slots = g_objectSlots.slots;
  if (index == 0 || index >= slots.size()) return nullptr;
  const ObjectSlot& slot = slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace detail

// A weak handle to an Object. It reads as absent (null) once the object has been destroyed,
// whether by the deferred destroy at the end of a frame, by DestroyNow or by its scene being
// unloaded. Handles compare by identity and hash, so they serve as map keys.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object);  // NOLINT: converting on purpose, as a pointer would
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : index_(other.SlotIndex()), generation_(other.Generation()) {}

  // The object, or null when absent.
  T* Get() const noexcept { return static_cast<T*>(detail::ResolveSlot(index_, generation_)); }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }
  bool IsAlive() const noexcept { return Get() != nullptr; }
  // True when the handle was never set (as opposed to set and since destroyed).
  bool IsEmpty() const noexcept { return index_ == 0; }
  void Reset() noexcept { index_ = generation_ = 0; }

  uint32_t SlotIndex() const noexcept { return index_; }
  uint32_t Generation() const noexcept { return generation_; }

  template <class U>
  bool operator==(const Ref<U>& other) const noexcept {
    return index_ == other.SlotIndex() && generation_ == other.Generation();
  }
  bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }
  bool operator==(const T* object) const noexcept { return Get() == object; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// A handle to `object` seen as U when it is one; an empty handle otherwise.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {

template <class T>
Ref<T>::Ref(T* object) {
  static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
  if (object != nullptr) {
    const Object* base = object;
    index_ = base->SlotIndex();
    generation_ = base->Generation();
  }
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const noexcept {
    return std::hash<uint64_t>{}((uint64_t(ref.SlotIndex()) << 32) | ref.Generation());
  }
};
