// The achievements page of the title, or the platform's own dialog where it has one.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/UiEventSystem.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "ui/menus/MainMenuOptions.h"
#include "ui/menus/MenuAchievementsList.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/UIManagerSteps.h"
#include "ui/widgets/MenuButton.h"

using GlobalEnums::MainMenuState;
using namespace uimanager;

// Prepares the list at once if the achievements are already fetched, and otherwise when the
// fetched event arrives. A missing platform also takes the waiting path.
void UIManager::PreInitAchievementsList() {
  MenuAchievementsList* list = menuAchievementsList.Get();
  if (list == nullptr) return;
  const Platform* platform = Platform::Current();
  if (platform != nullptr && platform->AreAchievementsFetched()) {
    list->PreInit();
    return;
  }
  // Bound to the list: a page dropped by MakeMenuLean takes its subscription with it.
  engine::Ref<MenuAchievementsList> target(list);
  Platform::AchievementsFetched.Add(*list, [target] {
    // The reference is tested again because the list may be gone by the time the event comes.
    if (MenuAchievementsList* kept = target.Get()) kept->PreInit();
  });
}

void UIManager::UIGoToAchievementsMenu() { StartMenuAnimationRoutine(GoToAchievementsMenu()); }

engine::Routine UIManager::GoToAchievementsMenu() {
  // The platform's dialog replaces the page: no fade runs and menuState stays as it is, so only
  // the selection is put back, one frame later.
  if (Platform* platform = Platform::Current(); platform != nullptr && platform->HasNativeAchievementsDialog()) {
    platform->ShowNativeAchievementsDialog();
    co_await engine::NextFrame{};
    if (MainMenuOptions* buttons = mainMenuButtons.Get()) {
      if (engine::UiSelectable* entry = buttons->achievementsButton.Get()) entry->Select();
    }
    co_return;
  }
  // Input stays stopped through the fades and returns only after menuState names the new page.
  StopMenuInput(*this);
  if (menuState == MainMenuState::MAIN_MENU) {
    // Begin does not wait, so the title fades alongside the main menu, whose fade is awaited
    // before the new page is shown.
    Begin(FadeOutSprite(gameTitle));
    if (engine::Machine* subtitle = subtitleFSM.Get()) subtitle->SendEvent("FADE OUT");
    co_await FadeOutCanvasGroup(mainMenuScreen);
  } else {
    engine::Log::Error(EnteringNotImplemented);
  }
  co_await ShowMenu(achievementsMenuScreen);
  menuState = MainMenuState::ACHIEVEMENTS_MENU;
  StartMenuInput(*this);
}
