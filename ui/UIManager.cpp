#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace {

engine::Ref<UIManager> g_instance;

const bool registered = [] {
  // The instance belongs to one engine run.
  engine::Engine::RegisterModule(engine::EngineModule{"UIManager", 1, nullptr, [] { g_instance.Reset(); }});
  return true;
}();

}  // namespace

UIManager* UIManager::instance() { return g_instance.Get(); }

void UIManager::OnCreate() {
  if (!g_instance) g_instance = engine::Ref<UIManager>(this);
}

void UIManager::OnDestroy() {
  if (g_instance.Get() == this) g_instance.Reset();
}

void UIManager::ShowCutscenePrompt(CinematicSkipPopup::Texts text) {
  if (CinematicSkipPopup* popup = cinematicSkipPopup.Get()) popup->Show(text);
}

void UIManager::HideCutscenePrompt() {
  if (CinematicSkipPopup* popup = cinematicSkipPopup.Get()) popup->Hide();
}

REFLECT_ENUM(GlobalEnums::MainMenuState, "GlobalEnums.MainMenuState") {
  REFLECT_ENUM_VALUE(LOGO);
  REFLECT_ENUM_VALUE(MAIN_MENU);
  REFLECT_ENUM_VALUE(OPTIONS_MENU);
  REFLECT_ENUM_VALUE(GAMEPAD_MENU);
  REFLECT_ENUM_VALUE(ADVANCED_GAMEPAD_MENU);
  REFLECT_ENUM_VALUE(KEYBOARD_MENU);
  REFLECT_ENUM_VALUE(SAVE_PROFILES);
  REFLECT_ENUM_VALUE(AUDIO_MENU);
  REFLECT_ENUM_VALUE(VIDEO_MENU);
  REFLECT_ENUM_VALUE(ADVANCED_VIDEO_MENU);
  REFLECT_ENUM_VALUE(EXIT_PROMPT);
  REFLECT_ENUM_VALUE(OVERSCAN_MENU);
  REFLECT_ENUM_VALUE(GAME_OPTIONS_MENU);
  REFLECT_ENUM_VALUE(ACHIEVEMENTS_MENU);
  REFLECT_ENUM_VALUE(QUIT_GAME_PROMPT);
  REFLECT_ENUM_VALUE(RESOLUTION_PROMPT);
  REFLECT_ENUM_VALUE(BRIGHTNESS_MENU);
  REFLECT_ENUM_VALUE(PAUSE_MENU);
  REFLECT_ENUM_VALUE(PLAY_MODE_MENU);
  REFLECT_ENUM_VALUE(EXTRAS_MENU);
  REFLECT_ENUM_VALUE(REMAP_GAMEPAD_MENU);
  REFLECT_ENUM_VALUE(EXTRAS_CONTENT_MENU);
  REFLECT_ENUM_VALUE(ENGAGE_MENU);
  REFLECT_ENUM_VALUE(NO_SAVE_MENU);
}

REFLECT_TYPE(UIManager, engine::Component) {
  REFLECT_FIELD(menuState);
  REFLECT_FIELD(cinematicSkipPopup);
  REFLECT_METHOD(HideCutscenePrompt);
}
