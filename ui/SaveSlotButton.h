#pragma once

#include <memory>

#include "engine/core/Component.h"

class SaveStats;

// One of the four save-slot buttons of the title menu; it keeps the summary of its slot once
// read, across menu visits.
class SaveSlotButton : public engine::Component {
 public:
  enum class SlotFileState : int32_t { NotStarted = 0, OperationInProgress = 1, Empty = 2, LoadedStats = 3, Corrupted = 4 };

  SlotFileState fileState = SlotFileState::NotStarted;
  std::shared_ptr<SaveStats> saveStats;

  // Forgets the summary, so that the next preparation reads the slot again.
  void ClearCache();
};
