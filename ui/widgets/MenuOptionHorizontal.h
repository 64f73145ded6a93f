#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/widgets/MenuSelectable.h"

class GameManager;
class MenuButtonList;
class MenuSetting;
namespace engine {
class UiCanvasGroup;
class UiText;
}  // namespace engine

// A row that steps left and right through a list of values, wrapping at both ends. It either
// applies every step at once or waits for a submit, showing an apply button while the value
// shown is not the one applied.
class MenuOptionHorizontal : public MenuSelectable {
 public:
  enum class ApplyOnType : int32_t { Scroll = 0, Submit = 1 };

  // Where the value shown is written.
  engine::Ref<engine::UiText> optionText;
  // The values, in order; for a localised row the sheet keys of the values.
  std::vector<std::string> optionList;
  // Index of the value shown; -1 when the current state matches no value.
  int selectedOptionIndex = 0;
  engine::Ref<MenuSetting> menuSetting;
  ApplyOnType applySettingOn = ApplyOnType::Scroll;
  engine::Ref<engine::UiCanvasGroup> applyButton;
  // Rebuilt after each applied change.
  engine::Ref<MenuButtonList> refreshListOnChange;
  bool localizeText = false;
  std::string sheetTitle;
  engine::Ref<GameManager> gm;
  bool hasApplyButton = false;
  // Index of the value applied now.
  int currentActiveIndex = 0;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMove(engine::UiAxisEventData& eventData) override;

  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnSubmit(engine::UiEventData& eventData) override;
  // Shows the value at `index`; an index outside the list is logged and changes nothing.
  virtual void SetOptionTo(int index);
  // Writes the value shown into the value text.
  virtual void UpdateText();
  virtual void ApplySettings();
  virtual void UpdateApplyButton();
  virtual void RefreshCurrentIndex();

  // Left and right step the value (and play the slider sound); other directions answer false.
  bool MoveOption(engine::UiMoveDirection direction);
  void IncrementOption();
  void DecrementOption();
  // A click on the left arrow steps left, any other click steps right.
  void PointerClickCheckArrows(const engine::UiPointerEventData& eventData);
  void SetOptionList(std::vector<std::string> list) { optionList = std::move(list); }
  std::string GetSelectedOptionText() const;
  std::string GetSelectedOptionTextRaw() const;
  void UpdateSetting();
  void RefreshMenuControls();

 protected:
  // The steps of the base row, for rows that replace the virtual ones.
  void BaseOnMove(engine::UiAxisEventData& eventData);
  void ShowApplyButton();
  void HideApplyButton();
  // Logs the failure of a value text, as every row reports it.
  void LogTextFailure(const std::string& failure);

 private:
  void AfterStep();
  engine::Event<>::Token languageToken_{};
  bool subscribed_ = false;
};
