#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/localisation/Localization/LocalisedString.h"
#include "ui/widgets/MenuOptionHorizontal.h"

class FixVerticalAlign;
class GameSettings;

// The frame-rate cap row: off, 30, 60, 120 and, on a faster screen, its own refresh rate.
class MenuFrameCapSetting : public MenuOptionHorizontal {
 public:
  // -1 is no cap.
  static constexpr std::array<int, 4> FRAME_CAP_VALUES = {-1, 30, 60, 120};

  Tolvane::Localization::LocalisedString offOption{"MainMenu", "MOH_OFF"};
  std::vector<int> runtimeRefreshRates;
  engine::Ref<FixVerticalAlign> fixVerticalAlign;
  std::shared_ptr<GameSettings> gs;
  bool init = false;
  int maxFrameRate = -1;

  void OnCreate() override;
  void OnEnable() override;
  void OnMove(engine::UiAxisEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnSubmit(engine::UiEventData& eventData) override;
  void RefreshCurrentIndex() override;

  // Once: the values for this screen.
  void Init();
  void PushUpdateOptionList();
  void RefreshControls();
  // Applies the value shown to the engine and the settings.
  void UpdateFrameCapSetting();
  void DisableFrameCapSetting();
  // The stored cap, mended to one of the values, applied to the engine.
  void RefreshValueFromGameSettings();

 private:
  void ShowOff();
  GameSettings* Settings();
};
