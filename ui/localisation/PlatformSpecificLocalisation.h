#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/PlatformId.h"

// Replaces the sheet and key of the localised text components on its object with those given
// for the running platform, before they fetch their text.
class PlatformSpecificLocalisation : public engine::Component {
 public:
  struct PlatformKey {
    engine::PlatformId platform = engine::PlatformId::MacEditor;
    std::string sheetTitle;
    std::string textKey;
  };

  std::vector<PlatformKey> platformKeys;

  void OnCreate() override;
};
