#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include "ui/screens/JournalEntryStats.h"

// The two journal lists answer the pane's getters from the entry copies they hold.
namespace journal {

// The stats of slot `itemNum` of `list`; null outside the list or for an empty slot.
inline const JournalEntryStats* EntryAt(const std::vector<engine::Ref<engine::SceneObject>>& list, int itemNum) {
  if (itemNum < 0 || static_cast<std::size_t>(itemNum) >= list.size()) return nullptr;
  const engine::SceneObject* copy = list[static_cast<std::size_t>(itemNum)].Get();
  return copy != nullptr ? copy->Get<JournalEntryStats>() : nullptr;
}

// `entry`'s field, or the field type's empty value without an entry.
template <typename T>
T FieldOf(const JournalEntryStats* entry, T JournalEntryStats::*field) {
  return entry != nullptr ? entry->*field : T();
}

}  // namespace journal
