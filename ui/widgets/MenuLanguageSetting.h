#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "persistence/GlobalEnums.Persistence.h"
#include "ui/widgets/MenuOptionHorizontal.h"

class FixVerticalAlign;
class GameSettings;

// The language row: every language of the game, the current one shown in its own words.
class MenuLanguageSetting : public MenuOptionHorizontal {
 public:
  std::vector<GlobalEnums::SupportedLanguages> langs;
  std::shared_ptr<GameSettings> gs;
  engine::Ref<FixVerticalAlign> textAligner;

  void OnEnable() override;
  void OnMove(engine::UiAxisEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnSubmit(engine::UiEventData& eventData) override;
  void UpdateText() override;

  // Also called by the UI manager.
  void RefreshControls();
  void RefreshAvailableLanguages();
  // The position of the active language; an unknown one keeps the old index. The applied index
  // is left alone. Called by name only: the virtual slot stays the base step, so the base paths
  // (an apply among them) still copy the shown index into the applied one.
  void RefreshCurrentLanguageIndex();
  void PushUpdateOptionList();
  // Half transparent while the row cannot be used.
  void UpdateAlpha();
  // Switches to the language shown. The settings keep it only when the switch took; otherwise
  // the row goes back to the language in use.
  void UpdateLanguageSetting();

 private:
  GameSettings* Settings();
};
