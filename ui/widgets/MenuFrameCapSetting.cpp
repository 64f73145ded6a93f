/*
 * Steps through a list of frame caps and pushes the chosen one into the engine and the game
 * settings. The rates and their labels are two lists in the same order, so selectedOptionIndex
 * serves both, with index 0 meaning no cap. Moves, clicks and submits first change the index
 * through the base row and then call UpdateFrameCapSetting, which reads the rate at that index. On
 * enable the direction is reversed: the index is looked up from the engine's current target rate.
 */
#include "ui/widgets/MenuFrameCapSetting.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/menus/UIManager.h"

REFLECT_TYPE(MenuFrameCapSetting, MenuOptionHorizontal) {
  REFLECT_FIELD(offOption);
  REFLECT_FIELD(fixVerticalAlign);
  REFLECT_METHOD(RefreshControls);
  REFLECT_METHOD(UpdateFrameCapSetting);
  REFLECT_METHOD(DisableFrameCapSetting);
  REFLECT_METHOD(RefreshValueFromGameSettings);
}

namespace {

void DisableVsync() {
  if (UIManager* ui = UIManager::instance()) ui->DisableVsyncSetting();
}

}  // namespace

// Fetched on first use and kept in gs. Without a game manager the result is null, and a later call
// tries again.
GameSettings* MenuFrameCapSetting::Settings() {
  if (!gs) {
    GameManager* manager = gm ? gm.Get() : GameManager::instance();
    if (manager != nullptr) gs = manager->gameSettings;
  }
  return gs.get();
}

void MenuFrameCapSetting::OnCreate() {
  UiSelectable::OnCreate();
  Init();
  PushUpdateOptionList();
}

void MenuFrameCapSetting::OnEnable() {
  UiSelectable::OnEnable();
  CacheCancelEvent();
  RefreshControls();
}

// Methods that may run before OnCreate call this first; the init flag turns repeats into no-ops.
void MenuFrameCapSetting::Init() {
  if (init) return;
  init = true;
  gm = engine::Ref<GameManager>(GameManager::instance());
  if (engine::UiText* text = optionText.Get()) {
    fixVerticalAlign = engine::Ref<FixVerticalAlign>(text->Object().Get<FixVerticalAlign>());
  }
  runtimeRefreshRates.clear();
  maxFrameRate = -1;
  for (const engine::Resolution& resolution : engine::Screen::Resolutions()) {
    // The cast drops the fraction, so a 143.98 Hz mode counts as 143.
    maxFrameRate = std::max(maxFrameRate, static_cast<int>(resolution.refresh.Value()));
  }
  runtimeRefreshRates.assign(FRAME_CAP_VALUES.begin(), FRAME_CAP_VALUES.end());
  // A screen reporting 144 gets -1, 30, 60, 120, 144. One at 120 or less, or with no modes listed,
  // keeps the four fixed values and a maximum of 120.
  if (maxFrameRate >= 121) {
    runtimeRefreshRates.push_back(maxFrameRate);
  } else {
    maxFrameRate = 120;
  }
}

void MenuFrameCapSetting::PushUpdateOptionList() {
  Init();
  std::vector<std::string> labels;
  labels.reserve(runtimeRefreshRates.size());
  for (int rate : runtimeRefreshRates) labels.push_back(rate <= 0 ? offOption.ToString() : std::to_string(rate));
  SetOptionList(std::move(labels));
}

void MenuFrameCapSetting::ShowOff() {
  if (engine::UiText* text = optionText.Get()) text->text = offOption.ToString();
  if (FixVerticalAlign* aligner = fixVerticalAlign.Get()) aligner->AlignText();
}

void MenuFrameCapSetting::RefreshControls() {
  RefreshCurrentIndex();
  // An index of -1 also goes to UpdateText, which logs the mismatch and leaves the old text
  // standing.
  if (selectedOptionIndex != 0) {
    UpdateText();
  } else {
    ShowOff();
  }
}

void MenuFrameCapSetting::RefreshCurrentIndex() {
  const int target = engine::Time::TargetFrameRate();
  const auto found = std::find(runtimeRefreshRates.begin(), runtimeRefreshRates.end(), target);
  if (found != runtimeRefreshRates.end()) {
    selectedOptionIndex = static_cast<int>(found - runtimeRefreshRates.begin());
  } else {
    selectedOptionIndex = -1;
    engine::Log::Error("Couldn't match current Target Frame Rate setting - " + std::to_string(target), this);
  }
  // Runs after the lookup because the base step copies selectedOptionIndex into
  // currentActiveIndex.
  MenuOptionHorizontal::RefreshCurrentIndex();
}

void MenuFrameCapSetting::OnMove(engine::UiAxisEventData& eventData) {
  BaseOnMove(eventData);
  UpdateFrameCapSetting();
}

void MenuFrameCapSetting::OnPointerClick(engine::UiPointerEventData& eventData) {
  if (!interactable) return;
  PointerClickCheckArrows(eventData);
  UpdateFrameCapSetting();
}

// applySettingOn is not consulted: a submit steps right in either mode, and from the last value it
// wraps to off.
void MenuFrameCapSetting::OnSubmit(engine::UiEventData&) {
  if (!interactable) return;
  MoveOption(engine::UiMoveDirection::Right);
  UpdateFrameCapSetting();
}

void MenuFrameCapSetting::UpdateFrameCapSetting() {
  Init();
  // Index 0 leaves vsync as it is, so DisableFrameCapSetting can lift the cap without touching it.
  if (selectedOptionIndex != 0) {
    DisableVsync();
  } else {
    ShowOff();
  }
  if (selectedOptionIndex < 0 || selectedOptionIndex >= static_cast<int>(runtimeRefreshRates.size())) {
    engine::Log::Error("Failed to update frame cap setting. Selected index out of range.", this);
    return;
  }
  const int rate = runtimeRefreshRates[static_cast<size_t>(selectedOptionIndex)];
  engine::Time::SetTargetFrameRate(rate);
  if (GameSettings* settings = Settings()) settings->targetFrameRate = rate;
}

void MenuFrameCapSetting::DisableFrameCapSetting() {
  Init();
  SetOptionTo(0);
  UpdateFrameCapSetting();
  if (Object().ActiveInTree()) RefreshControls();
}

void MenuFrameCapSetting::RefreshValueFromGameSettings() {
  GameSettings* settings = Settings();
  Init();
  if (settings == nullptr) return;
  const int stored = settings->targetFrameRate;
  int rate = std::min(maxFrameRate, stored);
  // Membership is tested on the stored value, not the clamped one. On a 144 Hz screen a stored 144
  // is kept, while 240 is not in the list and becomes 60. The mended rate goes to the engine only;
  // the settings keep what they had.
  if (std::find(runtimeRefreshRates.begin(), runtimeRefreshRates.end(), stored) == runtimeRefreshRates.end()) {
    rate = 60;
  } else if (rate >= 0 && rate <= 30) {
    rate = 30;
  }
  // A stored -1 passes through unchanged and does not turn vsync off.
  if (rate >= 0) DisableVsync();
  engine::Time::SetTargetFrameRate(rate);
  if (Object().ActiveInTree()) RefreshControls();
}
