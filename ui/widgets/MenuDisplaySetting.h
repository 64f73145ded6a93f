#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/Displays.h"
#include "ui/widgets/MenuOptionHorizontal.h"

// The monitor row: "1", "2", ... for the connected displays. A step moves the window to the
// chosen monitor.
class MenuDisplaySetting : public MenuOptionHorizontal {
 public:
  bool verboseMode = false;
  std::vector<engine::DisplayInfo> availableDisplays;
  // True while a monitor switch is under way.
  bool dontMove = false;

  void OnEnable() override;
  void OnMove(engine::UiAxisEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void RefreshCurrentIndex() override;

  void RefreshControls();
  void PushUpdateOptionList();
  void UpdateMonitorSetting();
  // The monitor preference, then a resize there and back so that the window moves.
  engine::Routine TargetDisplayHack(int displayIndex);
  void DisableMonitorSelectSetting();
};
