#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RavazirovGateIcon;

// Lays out a row of gate icons: each is evaluated, then the visible ones are spread evenly,
// in list order, over `offsetX` centred on the manager.
class RavazirovGateIconManager : public engine::Component {
 public:
  std::vector<engine::Ref<RavazirovGateIcon>> gateIcons;
  // Width of the row.
  float offsetX = 8.0f;

  void DoLayout();
  // After the settings are edited.
  void OnValidate();

  void OnEnable() override;
};
