/*
 * Keeps an index into a list of option strings, moves it on input and hands it to the linked
 * setting. selectedOptionIndex is what the player sees and currentActiveIndex what was last taken
 * as applied; comparing the two decides whether the apply button shows. A move runs through
 * MoveOption, the increment or decrement, and AfterStep, which writes the setting at once in
 * Scroll mode. In Submit mode the write waits for OnSubmit and ApplySettings. Derived rows replace
 * the virtual steps and keep this path.
 */
#include "ui/widgets/MenuOptionHorizontal.h"

#include <string>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "presentation/audio/MenuAudioController.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/menus/MenuSetting.h"

REFLECT_ENUM(MenuOptionHorizontal::ApplyOnType, "MenuOptionHorizontal.ApplyOnType") {
  REFLECT_ENUM_VALUE(Scroll);
  REFLECT_ENUM_VALUE(Submit);
}

REFLECT_TYPE(MenuOptionHorizontal, MenuSelectable) {
  REFLECT_FIELD(optionText);
  REFLECT_FIELD(optionList);
  REFLECT_FIELD(selectedOptionIndex);
  REFLECT_FIELD(menuSetting);
  REFLECT_FIELD(applySettingOn);
  REFLECT_FIELD(applyButton);
  REFLECT_FIELD(refreshListOnChange);
  REFLECT_FIELD(localizeText);
  REFLECT_FIELD(sheetTitle);
  REFLECT_METHOD(SetOptionTo);
  REFLECT_METHOD(UpdateText);
  REFLECT_METHOD(ApplySettings);
  REFLECT_METHOD(UpdateApplyButton);
  REFLECT_METHOD(RefreshCurrentIndex);
  REFLECT_METHOD(IncrementOption);
  REFLECT_METHOD(DecrementOption);
  REFLECT_METHOD(UpdateSetting);
  REFLECT_METHOD(RefreshMenuControls);
}

void MenuOptionHorizontal::OnCreate() {
  // Navigation and transition stay as the scene set them.
  UiSelectable::OnCreate();
  if (!engine::App::IsPlaying()) return;
  gm = engine::Ref<GameManager>(GameManager::instance());
  // Show and hide both test this flag, so a derived row that skips this method never touches its
  // button.
  hasApplyButton = applyButton.Get() != nullptr;
}

void MenuOptionHorizontal::OnEnable() {
  UiSelectable::OnEnable();
  CacheCancelEvent();
  if (!engine::App::IsPlaying()) return;
  // The flag keeps a second enable from adding a second handler. The handler captures this, so
  // OnDisable has to remove it with the stored token.
  if (GameManager* manager = gm.Get(); manager != nullptr && !subscribed_) {
    languageToken_ = manager->RefreshLanguageText.Add(*this, [this] { UpdateText(); });
    subscribed_ = true;
  }
  // Refreshed before the button is updated, so that the two indexes agree and the button starts
  // hidden.
  RefreshCurrentIndex();
  UpdateText();
  UpdateApplyButton();
}

void MenuOptionHorizontal::OnDisable() {
  UiSelectable::OnDisable();
  if (!subscribed_) return;
  if (GameManager* manager = gm.Get()) manager->RefreshLanguageText.Remove(languageToken_);
  // Cleared even when the manager is gone, so the next enable can subscribe afresh.
  subscribed_ = false;
}

void MenuOptionHorizontal::OnMove(engine::UiAxisEventData& eventData) { BaseOnMove(eventData); }

// Left and right are used up by the row; other directions go on to the selectable's own move
// handling.
void MenuOptionHorizontal::BaseOnMove(engine::UiAxisEventData& eventData) {
  if (!interactable) return;
  if (!MoveOption(eventData.moveDir)) UiSelectable::OnMove(eventData);
}

// True means the direction was handled, not that the value changed: with an empty list it still
// answers true and plays the sound.
bool MenuOptionHorizontal::MoveOption(engine::UiMoveDirection direction) {
  if (direction == engine::UiMoveDirection::Left) {
    DecrementOption();
  } else if (direction == engine::UiMoveDirection::Right) {
    IncrementOption();
  } else {
    return false;
  }
  if (MenuAudioController* audio = uiAudioPlayer.Get()) audio->PlaySlider();
  return true;
}

// With three values the index runs 0, 1, 2, 0. An index of -1 stays put, so an unmatched state is
// not stepped. The last >= 0 test matters for an empty list, where last is -1 and would equal such
// an index.
void MenuOptionHorizontal::IncrementOption() {
  const int last = static_cast<int>(optionList.size()) - 1;
  if (selectedOptionIndex >= 0 && selectedOptionIndex < last) {
    ++selectedOptionIndex;
  } else if (selectedOptionIndex == last && last >= 0) {
    selectedOptionIndex = 0;
  } else {
    UpdateApplyButton();
    return;
  }
  AfterStep();
}

// With three values, 0 goes to 2 and then down to 1. For an empty list last is -1, and the guard
// keeps index 0 from being set to it.
void MenuOptionHorizontal::DecrementOption() {
  const int last = static_cast<int>(optionList.size()) - 1;
  if (selectedOptionIndex == 0 && last >= 0) {
    selectedOptionIndex = last;
  } else if (selectedOptionIndex > 0 && selectedOptionIndex <= last) {
    --selectedOptionIndex;
  } else {
    UpdateApplyButton();
    return;
  }
  AfterStep();
}

// Scroll mode writes the setting without moving currentActiveIndex, so the indexes may differ
// afterwards; the mode test in ShowApplyButton keeps the button from appearing then.
void MenuOptionHorizontal::AfterStep() {
  if (applySettingOn == ApplyOnType::Scroll) UpdateSetting();
  UpdateText();
  UpdateApplyButton();
}

void MenuOptionHorizontal::OnPointerClick(engine::UiPointerEventData& eventData) {
  if (!interactable) return;
  PointerClickCheckArrows(eventData);
}

void MenuOptionHorizontal::PointerClickCheckArrows(const engine::UiPointerEventData& eventData) {
  // Without a left cursor, or without a rect on it, every click steps right.
  if (engine::StateAnimator* left = leftCursor.Get()) {
    engine::UiRect* rect = left->Object().Get<engine::UiRect>();
    if (rect != nullptr && rect->ContainsScreenPoint(eventData.position, engine::Camera::Main())) {
      MoveOption(engine::UiMoveDirection::Left);
      return;
    }
  }
  MoveOption(engine::UiMoveDirection::Right);
}

void MenuOptionHorizontal::OnSubmit(engine::UiEventData&) {
  if (!interactable) return;
  if (applySettingOn == ApplyOnType::Submit) {
    ApplySettings();
  } else {
    MoveOption(engine::UiMoveDirection::Right);
  }
}

// Only the display changes: the setting is not written and the apply button is not updated. A
// caller that wants the value applied must do so itself, as DisableFrameCapSetting does.
void MenuOptionHorizontal::SetOptionTo(int index) {
  const int size = static_cast<int>(optionList.size());
  if (index < 0 || index >= size) {
    engine::Log::Error(engine::Format("{0} - Trying to select an option outside the list size (index: {1} listsize: {2})",
                                      Object().name, index, size),
                       this);
    return;
  }
  selectedOptionIndex = index;
  UpdateText();
}

std::string MenuOptionHorizontal::GetSelectedOptionTextRaw() const {
  if (selectedOptionIndex < 0 || selectedOptionIndex >= static_cast<int>(optionList.size())) return {};
  return optionList[static_cast<size_t>(selectedOptionIndex)];
}

std::string MenuOptionHorizontal::GetSelectedOptionText() const {
  std::string raw = GetSelectedOptionTextRaw();
  if (!localizeText) return raw;
  return Tolvane::Localization::Language::Get(raw, sheetTitle);
}

// Values are joined in the form "30, 60, 120"; a missing text object is logged as an empty string.
void MenuOptionHorizontal::LogTextFailure(const std::string& failure) {
  const engine::UiText* text = optionText.Get();
  std::string values;
  for (const std::string& value : optionList) values += (values.empty() ? "" : ", ") + value;
  engine::Log::Error(engine::Format("{0} : {1} : {2} {3}", text != nullptr ? text->text : std::string(), values,
                                    selectedOptionIndex, failure),
                     this);
}

void MenuOptionHorizontal::UpdateText() {
  engine::UiText* text = optionText.Get();
  // An empty list returns without a log, so a row that has not been filled yet stays quiet. A bad
  // index in a filled list is logged and the old text remains.
  if (text == nullptr || optionList.empty()) return;
  if (selectedOptionIndex < 0 || selectedOptionIndex >= static_cast<int>(optionList.size())) {
    LogTextFailure("index outside the option list");
  } else {
    text->text = GetSelectedOptionText();
  }
  if (FixVerticalAlign* aligner = text->Object().Get<FixVerticalAlign>()) aligner->AlignText();
}

// The setting changes first, so the button list is rebuilt with the new value already in place.
void MenuOptionHorizontal::UpdateSetting() {
  if (MenuSetting* setting = menuSetting.Get()) setting->ChangeSetting(selectedOptionIndex);
  if (MenuButtonList* list = refreshListOnChange.Get()) list->SetupActive();
}

void MenuOptionHorizontal::ApplySettings() {
  if (selectedOptionIndex < 0) return;
  UpdateSetting();
  // Has to follow the write: it makes the setting refresh from the game settings, which before the
  // write could bring back the old value.
  RefreshCurrentIndex();
  HideApplyButton();
}

void MenuOptionHorizontal::RefreshCurrentIndex() {
  if (MenuSetting* setting = menuSetting.Get()) setting->RefreshValueFromGameSettings(false);
  // Copied last, so an index changed during the setting's refresh counts as the applied one.
  currentActiveIndex = selectedOptionIndex;
}

void MenuOptionHorizontal::RefreshMenuControls() {
  RefreshCurrentIndex();
  UpdateText();
}

void MenuOptionHorizontal::UpdateApplyButton() {
  if (currentActiveIndex == selectedOptionIndex) {
    HideApplyButton();
  } else {
    ShowApplyButton();
  }
}

void MenuOptionHorizontal::ShowApplyButton() {
  if (applySettingOn != ApplyOnType::Submit || !hasApplyButton) return;
  if (engine::UiCanvasGroup* button = applyButton.Get()) {
    button->alpha = 1.0f;
    button->interactable = true;
    button->blocksPointer = true;
  }
}

void MenuOptionHorizontal::HideApplyButton() {
  if (!hasApplyButton) return;
  if (engine::UiCanvasGroup* button = applyButton.Get()) {
    button->alpha = 0.0f;
    // Zero alpha alone would leave an unseen button that still takes input, so the other two flags
    // go off with it.
    button->interactable = false;
    button->blocksPointer = false;
  }
}
