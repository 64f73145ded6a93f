/*
 * Adapts the game options page to where it is opened. One pass reads the game state, frees or
 * locks the language row, points the page's first highlight at a row that can be used, and then
 * hides the achievements row where the platform brings its own dialog. Enabling the page runs that
 * pass only if reconfigureOnEnable is set.
 */
#include "ui/menus/GameMenuOptions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/Platform.h"
#include "ui/menus/MenuScreen.h"
#include "ui/widgets/MenuLanguageSetting.h"
#include "ui/widgets/MenuSelectable.h"

REFLECT_TYPE(GameMenuOptions, engine::Component) {
  REFLECT_FIELD(gameOptionsMenuScreen);
  REFLECT_FIELD(languageOption);
  REFLECT_FIELD(backerOption);
  REFLECT_FIELD(nativeAchievementsOption);
  REFLECT_FIELD(resetButton);
  REFLECT_FIELD(applyButton);
  REFLECT_FIELD(languageOptionDescription);
  REFLECT_FIELD(reconfigureOnEnable);
  REFLECT_METHOD(ConfigureNavigation);
}

namespace {

// Rows are switched through the parent object, so whatever shares that parent goes with the
// selectable. Null when it sits at the root.
engine::SceneObject* ParentObject(const MenuSelectable& row) {
  engine::Transform* parent = row.Transform().Parent();
  return parent != nullptr ? &parent->Object() : nullptr;
}

void SetDefaultHighlight(const engine::Ref<MenuScreen>& screen, const engine::Ref<MenuSelectable>& row) {
  if (MenuScreen* page = screen.Get()) page->defaultHighlight = engine::Ref<engine::UiSelectable>(row.Get());
}

}  // namespace

void GameMenuOptions::OnEnable() {
  if (reconfigureOnEnable) ConfigureNavigation();
}

void GameMenuOptions::ConfigureNavigation() {
  const GameManager* manager = GameManager::UnsafeInstance();
  // With no game manager the page counts as in-game, which keeps the language locked.
  const bool atTitle = manager != nullptr && manager->gameState == GlobalEnums::GameState::MAIN_MENU;
  MenuSelectable* language = languageOption.Get();
  if (atTitle) {
    if (language != nullptr) {
      language->interactable = true;
      if (engine::SceneObject* parent = ParentObject(*language)) parent->SetActive(true);
    }
    if (engine::SceneObject* note = languageOptionDescription.Get()) note->SetActive(false);
    SetDefaultHighlight(gameOptionsMenuScreen, languageOption);
  } else {
    if (language != nullptr) language->interactable = false;
    if (engine::SceneObject* note = languageOptionDescription.Get()) note->SetActive(true);
    // Up from the backer row skips the greyed language row.
    if (MenuSelectable* backer = backerOption.Get()) {
      backer->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(applyButton.Get());
    }
    // The return half of the link: down from apply lands on the backer row, so neither direction
    // stops at the language row.
    if (MenuSelectable* apply = applyButton.Get()) {
      apply->navigation.selectOnDown = engine::Ref<engine::UiSelectable>(backerOption.Get());
    }
    SetDefaultHighlight(gameOptionsMenuScreen, backerOption);
  }
  // Must follow the branches above, which settle interactable. The cast gives null for a missing
  // row or another row type, and nothing is updated.
  if (auto* languageRow = dynamic_cast<MenuLanguageSetting*>(language)) languageRow->UpdateAlpha();
  const Platform* platform = Platform::Current();
  if (platform != nullptr && platform->HasNativeAchievementsDialog()) {
    if (MenuSelectable* achievements = nativeAchievementsOption.Get()) {
      if (engine::SceneObject* parent = ParentObject(*achievements)) parent->SetActive(false);
    }
  }
}
