#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What survives a scene load or an asset release. Any other bits data or game code set are
// kept in the value and have no effect.
enum class ObjectFlags : uint32_t {
  None = 0,
  KeepAcrossLoads = 1u << 0,
  SurviveAssetRelease = 1u << 1,
};
constexpr ObjectFlags operator|(ObjectFlags a, ObjectFlags b) { return ObjectFlags(uint32_t(a) | uint32_t(b)); }
constexpr bool HasFlag(ObjectFlags set, ObjectFlags flag) { return (uint32_t(set) & uint32_t(flag)) != 0; }

// The base of everything that can be destroyed and referred to by a Ref: scene objects,
// components, scenes and assets. The C++ object lives exactly as long as the engine object:
// once destroyed it is deleted and every Ref to it reads absent.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  ObjectFlags flags = ObjectFlags::None;

  // Unique for the run; never reused.
  int InstanceId() const noexcept { return instanceId_; }
  // Set by Destroy; the object is still fully usable until the end of the frame.
  bool IsPendingDestroy() const noexcept { return pendingDestroy_; }

  uint32_t SlotIndex() const noexcept { return slot_; }
  uint32_t Generation() const noexcept { return generation_; }

 protected:
  // Makes every handle to this object read absent now, ahead of the destructor.
  void ReleaseSlot() noexcept;

 private:
  friend class Runtime;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  int instanceId_ = 0;
  bool pendingDestroy_ = false;
};

}  // namespace engine
