/*
 * Keeps the trigger's entries, runs those matching an event and carries them over to copied trees.
 * The list is made on demand: AddEntry and CopyEntries go through EnsureEntries, while HasEntry
 * and Run treat a missing list as an empty one.
 */
#include "engine/ui/UiEventTrigger.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/TreeCopy.h"

REFLECT_ENUM(engine::UiTriggerType, "UiTriggerType") {
  REFLECT_ENUM_VALUE(PointerEnter);
  REFLECT_ENUM_VALUE(PointerExit);
  REFLECT_ENUM_VALUE(PointerDown);
  REFLECT_ENUM_VALUE(PointerUp);
  REFLECT_ENUM_VALUE(PointerClick);
  REFLECT_ENUM_VALUE(Select);
  REFLECT_ENUM_VALUE(Deselect);
  REFLECT_ENUM_VALUE(Move);
  REFLECT_ENUM_VALUE(Submit);
  REFLECT_ENUM_VALUE(Cancel);
  REFLECT_ENUM_VALUE(UpdateSelected);
}

// No fields are reflected, so the entries are copied by CopyEntries.
REFLECT_TYPE(engine::UiEventTrigger, engine::Component) {}

namespace engine {

namespace {

// A copy keeps the entries and their bound listeners; listeners added by code stay behind.
void CopyEntries(const Component& source, Component& target, const RefRemap& remap) {
  const std::vector<UiTriggerEntry>* from = static_cast<const UiEventTrigger&>(source).Entries();
  // A source without a list leaves the target's entries as they were.
  if (from == nullptr) return;
  std::vector<UiTriggerEntry>& to = static_cast<UiEventTrigger&>(target).EnsureEntries();
  to.clear();
  to.reserve(from->size());
  for (const UiTriggerEntry& entry : *from) {
    UiTriggerEntry& copy = to.emplace_back();
    copy.eventId = entry.eventId;
    copy.callback.CopyPersistentFrom(entry.callback, remap);
  }
}

// Registration happens as a side effect of initialising this constant.
const bool uiEventTriggerRegistered = TreeCopy::RegisterExtraCopy("UiEventTrigger", &CopyEntries);

}  // namespace

std::vector<UiTriggerEntry>& UiEventTrigger::EnsureEntries() {
  if (!entries_) entries_ = std::make_unique<std::vector<UiTriggerEntry>>();
  return *entries_;
}

// The returned reference points into the vector, so finish with it before adding another entry,
// which may move it.
UiTriggerEntry& UiEventTrigger::AddEntry(UiTriggerType type) {
  auto& list = EnsureEntries();
  list.emplace_back();
  list.back().eventId = type;
  return list.back();
}

bool UiEventTrigger::HasEntry(UiTriggerType type) const {
  if (!entries_) return false;
  for (const UiTriggerEntry& e : *entries_) {
    if (e.eventId == type) return true;
  }
  return false;
}

int UiEventTrigger::Run(UiTriggerType type) {
  if (!entries_) return 0;
  // The size is read again on each pass, so entries added by a callback are reached too: with two
  // Submit entries, the first adding a third once, Run returns 3.
  int ran = 0;
  // By index: a callback may add entries.
  for (size_t i = 0; i < entries_->size(); ++i) {
    if ((*entries_)[i].eventId != type) continue;
    // Copy: a callback may change the list and move the entry.
    UiEvent callback = (*entries_)[i].callback;
    callback.Invoke();
    ++ran;
  }
  return ran;
}

}  // namespace engine
