/*
 * Lists the screen's resolutions, applies the chosen one on submit and can go back to the one
 * before. Stepping moves only selectedOptionIndex; currentlyActiveResIndex marks the resolution in
 * use, and the apply button shows while they differ. ApplySettings saves the old resolution before
 * the change and opens a prompt, and RollbackResolution returns to that saved one. After a
 * rollback or reset the lists are read again one frame later.
 */
#include "ui/widgets/MenuResolutionSetting.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "ui/menus/UIManager.h"

REFLECT_TYPE(MenuResolutionSetting, MenuOptionHorizontal) {
  REFLECT_METHOD(RefreshControls);
  REFLECT_METHOD(RollbackResolution);
  REFLECT_METHOD(ResetToDefaultResolution);
  REFLECT_METHOD(RefreshOnNextFrame);
}

void MenuResolutionSetting::OnEnable() {
  UiSelectable::OnEnable();
  CacheCancelEvent();
  RefreshControls();
  UpdateApplyButton();
}

void MenuResolutionSetting::RefreshControls() {
  RefreshAvailableResolutions();
  // Must come before the labels are built, because it may insert an entry at the front of
  // availableResolutions and shift the rest by one.
  RefreshCurrentIndex();
  PushUpdateOptionList();
  UpdateText();
}

void MenuResolutionSetting::RefreshAvailableResolutions() {
  screenRes = engine::Screen::CurrentResolution();
  if (engine::Screen::FullScreen()) {
    currentRes = screenRes;
  } else {
    // A window has its own size but takes the refresh rate of the screen: a 1600 x 900 window on a
    // 60 Hz screen becomes 1600 x 900 at 60.
    currentRes = engine::Resolution{engine::Screen::Width(), engine::Screen::Height(), screenRes.refresh};
  }
  availableResolutions = engine::Screen::Resolutions();
}

void MenuResolutionSetting::RefreshCurrentIndex() {
  for (size_t i = 0; i < availableResolutions.size(); ++i) {
    if (availableResolutions[i] == currentRes) {
      selectedOptionIndex = currentlyActiveResIndex = static_cast<int>(i);
      foundResolutionInList = true;
      return;
    }
  }
  // A size the screen does not list, as a window may have, becomes entry 0, so the row can still
  // show the current state.
  availableResolutions.insert(availableResolutions.begin(), currentRes);
  selectedOptionIndex = currentlyActiveResIndex = 0;
}

// Refresh rates keep at most two decimals: 59.94 gives "1920 x 1080 @ 59.94Hz" and 60 gives "1920
// x 1080 @ 60Hz".
std::string MenuResolutionSetting::GetResolutionString(const engine::Resolution& resolution) {
  return engine::Format("{0} x {1} @ {2:0.##}Hz", resolution.width, resolution.height, resolution.refresh.Value());
}

void MenuResolutionSetting::PushUpdateOptionList() {
  std::vector<std::string> labels;
  labels.reserve(availableResolutions.size());
  for (const engine::Resolution& resolution : availableResolutions) labels.push_back(GetResolutionString(resolution));
  SetOptionList(std::move(labels));
}

void MenuResolutionSetting::OnMove(engine::UiAxisEventData& eventData) {
  // Stepping only changes what is shown; the apply button tells that it differs.
  if (eventData.moveDir == engine::UiMoveDirection::Left || eventData.moveDir == engine::UiMoveDirection::Right) {
    MoveOption(eventData.moveDir);
    // The button appears only if applySettingOn is Submit, as ShowApplyButton demands.
    UpdateApplyButton();
    return;
  }
  UiSelectable::OnMove(eventData);
}

void MenuResolutionSetting::OnPointerClick(engine::UiPointerEventData& eventData) {
  if (interactable) PointerClickCheckArrows(eventData);
  if (eventData.button == engine::UiPointerButton::Left || eventData.button == engine::UiPointerButton::Right) {
    UpdateApplyButton();
  }
}

void MenuResolutionSetting::OnSubmit(engine::UiEventData&) {
  // Submitting the resolution already in use does nothing, so no prompt opens for it.
  if (selectedOptionIndex == currentlyActiveResIndex) return;
  ForceDeselect();
  PlaySubmitSound();
  ApplySettings();
}

void MenuResolutionSetting::ApplySettings() {
  if (selectedOptionIndex < 0 || selectedOptionIndex >= static_cast<int>(availableResolutions.size())) return;
  // Saved before currentRes and the active index are overwritten below. Going from entry 2 to
  // entry 5 leaves 2 as the previous index and 5 as the active one.
  previousResIndex = currentlyActiveResIndex;
  previousRes = currentRes;
  const engine::Resolution chosen = availableResolutions[static_cast<size_t>(selectedOptionIndex)];
  engine::Screen::SetResolution(chosen.width, chosen.height, engine::Screen::Mode(), chosen.refresh);
  currentRes = chosen;
  currentlyActiveResIndex = selectedOptionIndex;
  HideApplyButton();
  if (UIManager* ui = UIManager::instance()) ui->UIShowResolutionPrompt(true);
}

// Compares with currentlyActiveResIndex, because this row's index refresh does not maintain the
// base row's currentActiveIndex.
void MenuResolutionSetting::UpdateApplyButton() {
  if (currentlyActiveResIndex == selectedOptionIndex) {
    HideApplyButton();
  } else {
    ShowApplyButton();
  }
}

void MenuResolutionSetting::RollbackResolution() {
  engine::Screen::SetResolution(previousRes.width, previousRes.height, engine::Screen::Mode(), previousRes.refresh);
  currentRes = engine::Screen::CurrentResolution();
  // An inactive row starts no routine; its next OnEnable reads everything again anyway.
  if (Object().ActiveInTree()) StartRoutine(RefreshOnNextFrame());
}

void MenuResolutionSetting::ResetToDefaultResolution() {
  // The window mode is kept and no refresh rate is passed.
  engine::Screen::SetResolution(1920, 1080, engine::Screen::Mode());
  currentRes = engine::Screen::CurrentResolution();
  if (Object().ActiveInTree()) StartRoutine(RefreshOnNextFrame());
}

void MenuResolutionSetting::Refresh() {
  RefreshAvailableResolutions();
  RefreshCurrentIndex();
  PushUpdateOptionList();
  // The index has just been set to the active entry, so this hides the button.
  UpdateApplyButton();
  UpdateText();
}

engine::Routine MenuResolutionSetting::RefreshOnNextFrame() {
  // Waiting a frame avoids reading the screen in the same frame in which its resolution was
  // changed.
  co_await engine::NextFrame{};
  Refresh();
}
