/*
 * Gives every Object an entry in a shared slot table. Releasing the entry advances its generation,
 * so a remembered pair of slot and generation stops matching even after the slot is reused.
 */
#include "engine/core/Object.h"

#include "engine/core/Ref.h"

namespace engine {

namespace {
int g_nextInstanceId = 0;
}

Object::Object() : instanceId_(++g_nextInstanceId) {
  auto& table = detail::g_objectSlots;
  if (table.slots.empty()) table.slots.emplace_back();  // slot 0 means "none"
  if (table.firstFree != 0) {
    slot_ = table.firstFree;
    table.firstFree = table.slots[slot_].nextFree;
  } else {
    slot_ = uint32_t(table.slots.size());
    table.slots.emplace_back();
  }
  // Taken only after the table has grown, since growing may move the slots.
  detail::ObjectSlot& slot = table.slots[slot_];
  slot.object = this;
  slot.nextFree = 0;
  generation_ = slot.generation;
  ++table.live;
}

Object::~Object() { ReleaseSlot(); }

void Object::ReleaseSlot() noexcept {
  // Lets the destructor run harmlessly after an earlier ReleaseSlot.
  if (slot_ == 0) return;
  auto& table = detail::g_objectSlots;
  detail::ObjectSlot& slot = table.slots[slot_];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // 0 never matches a live object
  slot.nextFree = table.firstFree;
  table.firstFree = slot_;
  --table.live;
  slot_ = 0;
}

}  // namespace engine
