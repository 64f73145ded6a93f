/*
 * Resets what a slot button has cached and registers its file states by name.
 */
#include "ui/SaveSlotButton.h"

#include "engine/reflect/Reflect.h"

void SaveSlotButton::ClearCache() {
  fileState = SlotFileState::NotStarted;
  // Cleared with the state, so NotStarted is not left beside old stats.
  saveStats.reset();
}

REFLECT_ENUM(SaveSlotButton::SlotFileState, "SaveSlotButton.SlotFileState") {
  REFLECT_ENUM_VALUE(NotStarted);
  REFLECT_ENUM_VALUE(OperationInProgress);
  REFLECT_ENUM_VALUE(Empty);
  REFLECT_ENUM_VALUE(LoadedStats);
  REFLECT_ENUM_VALUE(Corrupted);
}

REFLECT_TYPE(SaveSlotButton, engine::Component) { REFLECT_METHOD(ClearCache); }
