#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"
#include "ui/widgets/MenuOptionHorizontal.h"

// The resolution row: the screen's modes; a chosen mode is applied on submit and stays
// provisional until the confirmation prompt keeps it or its countdown rolls it back.
class MenuResolutionSetting : public MenuOptionHorizontal {
 public:
  engine::Resolution currentRes;
  engine::Resolution screenRes;
  std::vector<engine::Resolution> availableResolutions;
  // The mode in use before the last apply, for a rollback.
  engine::Resolution previousRes;
  bool foundResolutionInList = false;
  int currentlyActiveResIndex = -1;
  int previousResIndex = 0;

  void OnEnable() override;
  void OnMove(engine::UiAxisEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnSubmit(engine::UiEventData& eventData) override;
  void ApplySettings() override;
  void UpdateApplyButton() override;
  // A current mode the screen does not report goes in front of the list and counts as applied.
  void RefreshCurrentIndex() override;

  void RefreshControls();
  void RefreshAvailableResolutions();
  void PushUpdateOptionList();
  static std::string GetResolutionString(const engine::Resolution& resolution);
  // Back to the mode of the last apply, its refresh rate included.
  void RollbackResolution();
  void ResetToDefaultResolution();
  engine::Routine RefreshOnNextFrame();

 private:
  void Refresh();
};
