#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/scene/TextData.h"

// A developer tool: when created it replaces save slots 1 to 4 with prepared save texts.
// Entries may be empty; entries past the fourth are ignored.
class SaveSlotOverrides : public engine::Component {
 public:
  static constexpr int SlotCount = 4;

  std::vector<engine::Asset<engine::TextData>> overrideFiles = std::vector<engine::Asset<engine::TextData>>(SlotCount);

 protected:
  void OnCreate() override;
};
