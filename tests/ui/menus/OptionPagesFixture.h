/*
 * Builds a title scene holding the option pages as hidden objects, so tests can drive the UI
 * manager's page changes. SetUp stores each page twice, in the manager's own field and in a map
 * keyed by menu state, which lets the helpers work from a state alone. A test puts a starting page
 * up directly, calls the manager, runs frames until the target state is reached and asks what is
 * on screen. The main menu and the save profiles are not in the map, so the helpers handle those
 * two states separately.
 */
#pragma once

#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "persistence/Stores/ISharedData.h"
#include "tests/ui/menus/TitleMenusFixture.h"
#include "ui/menus/MenuScreen.h"
#include "ui/widgets/MenuButton.h"

namespace uitest {

// The title with every page of the option tree, the pause page, the play-mode page and the
// main menu, each page with a content group and one button highlighted first. Every page
// starts hidden; the calibration pages have been confirmed before.
class OptionPagesTest : public TitleMenusTest {
 protected:
  using MainMenuState = GlobalEnums::MainMenuState;

  void SetUp() override {
    TitleMenusTest::SetUp();
    // Pairs a menu state with a pointer to member, so one loop can fill differently named fields
    // of the UI manager. A state without a row here gets no page: ShowNow then only sets the
    // state, and OnScreen throws.
    struct Field {
      MainMenuState state;
      engine::Ref<MenuScreen> UIManager::*field;
      const char* name;
    };
    const Field fields[] = {{MainMenuState::OPTIONS_MENU, &UIManager::optionsMenuScreen, "Options"},
                            {MainMenuState::GAME_OPTIONS_MENU, &UIManager::gameOptionsMenuScreen, "GameOptions"},
                            {MainMenuState::AUDIO_MENU, &UIManager::audioMenuScreen, "Audio"},
                            {MainMenuState::VIDEO_MENU, &UIManager::videoMenuScreen, "Video"},
                            {MainMenuState::ADVANCED_VIDEO_MENU, &UIManager::advancedVideoMenuScreen, "AdvancedVideo"},
                            {MainMenuState::RESOLUTION_PROMPT, &UIManager::resolutionPrompt, "ResolutionPrompt"},
                            {MainMenuState::GAMEPAD_MENU, &UIManager::gamepadMenuScreen, "Gamepad"},
                            {MainMenuState::ADVANCED_GAMEPAD_MENU, &UIManager::advancedGamepadMenuScreen,
                             "AdvancedGamepad"},
                            {MainMenuState::REMAP_GAMEPAD_MENU, &UIManager::remapGamepadMenuScreen, "Remap"},
                            {MainMenuState::KEYBOARD_MENU, &UIManager::keyboardMenuScreen, "Keyboard"},
                            {MainMenuState::OVERSCAN_MENU, &UIManager::overscanMenuScreen, "Overscan"},
                            {MainMenuState::BRIGHTNESS_MENU, &UIManager::brightnessMenuScreen, "Brightness"},
                            {MainMenuState::PAUSE_MENU, &UIManager::pauseMenuScreen, "Pause"},
                            {MainMenuState::PLAY_MODE_MENU, &UIManager::playModeMenuScreen, "PlayMode"},
                            {MainMenuState::EXTRAS_MENU, &UIManager::extrasMenuScreen, "Extras"}};
    for (const Field& field : fields) {
      MenuScreen& page = Page(field.name);
      ui->*field.field = engine::Ref<MenuScreen>(&page);
      pages[field.state] = &page;
    }
    engine::SceneObject& mainObject = engine::SceneObject::Create("MainMenu");
    mainMenu = &mainObject.AddComponent<engine::UiCanvasGroup>();
    mainMenu->alpha = 0.0f;
    mainObject.SetActive(false);
    ui->mainMenuScreen = engine::Ref<engine::UiCanvasGroup>(mainMenu);
    manager->ui = engine::Ref<UIManager>(ui);
    // One frame runs before the test body, and the log is cleared after it, so later log checks do
    // not see messages from the setup.
    Frames(1, Step);
    log.Clear();
  }

  MenuScreen& Page(const char* name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    auto& own = object.AddComponent<engine::UiCanvasGroup>();
    own.alpha = 0.0f;
    object.SetActive(false);
    auto& page = object.AddComponent<MenuScreen>();
    page.content = engine::Ref<engine::UiCanvasGroup>(&Group(object, "Content"));
    page.defaultHighlight = engine::Ref<engine::UiSelectable>(&Child<MenuButton>(object, "First"));
    return page;
  }

  // Puts the page of `state` on screen at once, as its own routine would have left it.
  void ShowNow(MainMenuState state) {
    // What a page change hides depends on this state. Pages shown earlier are not hidden here, so
    // a test that loops over rows can still have an older page up.
    ui->menuState = state;
    if (state == MainMenuState::MAIN_MENU) {
      mainMenu->Object().SetActive(true);
      mainMenu->alpha = 1.0f;
      return;
    }
    if (state == MainMenuState::SAVE_PROFILES) {
      profileScreen->Object().SetActive(true);
      profileScreen->alpha = 1.0f;
      return;
    }
    auto found = pages.find(state);
    if (found == pages.end()) return;
    MenuScreen& page = *found->second;
    page.Object().SetActive(true);
    page.screenCanvasGroup()->alpha = 1.0f;
    page.content->Object().SetActive(true);
    page.content->alpha = 1.0f;
  }

  // Whether what `state` shows is on screen.
  bool OnScreen(MainMenuState state) const {
    // Both conditions are needed: an active object at alpha 0 does not count, nor does an inactive
    // one at alpha 1, while a page half faded at 0.5 does.
    if (state == MainMenuState::MAIN_MENU) return mainMenu->Object().OwnActive() && mainMenu->alpha > 0.0f;
    if (state == MainMenuState::SAVE_PROFILES) {
      return profileScreen->Object().OwnActive() && profileScreen->alpha > 0.0f;
    }
    // Here at() throws for a state without a page, where ShowNow quietly returns, so a wrong state
    // fails the test instead of reading as hidden.
    const MenuScreen& page = *pages.at(state);
    const engine::UiCanvasGroup* own = page.screenCanvasGroup();
    return page.Object().OwnActive() && own->alpha > 0.0f;
  }

  engine::SceneObject* FirstOf(MainMenuState state) const { return &pages.at(state)->defaultHighlight->Object(); }

  ISharedData& Store() const { return Platform::Current()->LocalSharedData(); }
  GameSettings& Settings() const { return *manager->gameSettings; }

  std::map<MainMenuState, MenuScreen*> pages;
  engine::UiCanvasGroup* mainMenu = nullptr;
};

}  // namespace uitest
