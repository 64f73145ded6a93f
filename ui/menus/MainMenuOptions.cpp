/*
 * Drops the achievements and extras buttons from the main menu where the platform or the
 * configuration rules them out. The neighbours on either side of a gap are then linked to each
 * other, so up and down never land on a hidden button. When both buttons stay, the links from the
 * scene are left untouched.
 */
#include "ui/menus/MainMenuOptions.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/GameConfig.h"
#include "persistence/Platform.h"
#include "ui/widgets/MenuButton.h"

REFLECT_TYPE(MainMenuOptions, PreselectOption) {
  REFLECT_FIELD(startButton);
  REFLECT_FIELD(optionsButton);
  REFLECT_FIELD(achievementsButton);
  REFLECT_FIELD(extrasButton);
  REFLECT_FIELD(quitButton);
  REFLECT_METHOD(ConfigureNavigation);
}

namespace {

void Hide(const engine::Ref<MenuButton>& button) {
  if (MenuButton* target = button.Get()) target->Object().SetActive(false);
}

// Changes one direction of the explicit navigation and keeps the others.
void LinkDown(const engine::Ref<MenuButton>& from, const engine::Ref<MenuButton>& to) {
  if (MenuButton* source = from.Get()) source->navigation.selectOnDown = engine::Ref<engine::UiSelectable>(to.Get());
}

void LinkUp(const engine::Ref<MenuButton>& from, const engine::Ref<MenuButton>& to) {
  if (MenuButton* source = from.Get()) source->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(to.Get());
}

}  // namespace

void MainMenuOptions::ConfigureNavigation() {
  const Platform* platform = Platform::Current();
  const bool nativeDialog = platform != nullptr && platform->HasNativeAchievementsDialog();
  const GameManager* manager = GameManager::UnsafeInstance();
  const GameConfig* config = manager != nullptr ? manager->gameConfig.Get() : nullptr;
  // Without a manager or a configuration the extras button stays.
  const bool hideExtras = config != nullptr && config->hideExtrasMenu;
  // Both middle buttons go, so options and quit become neighbours. Links are one-way, hence a pair
  // of calls for each gap.
  if (nativeDialog && hideExtras) {
    Hide(achievementsButton);
    Hide(extrasButton);
    LinkDown(optionsButton, quitButton);
    LinkUp(quitButton, optionsButton);
  } else if (nativeDialog) {
    Hide(achievementsButton);
    LinkDown(optionsButton, extrasButton);
    LinkUp(extrasButton, optionsButton);
  } else if (hideExtras) {
    // Achievements is still there, so it, not options, becomes the neighbour of quit.
    Hide(extrasButton);
    LinkDown(achievementsButton, quitButton);
    LinkUp(quitButton, achievementsButton);
  }
}
