#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/CinematicSkipPopup.h"

namespace GlobalEnums {

// The menu screen now shown. The state is not reset when play starts.
enum class MainMenuState : int32_t {
  LOGO = 0,
  MAIN_MENU = 1,
  OPTIONS_MENU = 2,
  GAMEPAD_MENU = 3,
  ADVANCED_GAMEPAD_MENU = 4,
  KEYBOARD_MENU = 5,
  SAVE_PROFILES = 6,
  AUDIO_MENU = 7,
  VIDEO_MENU = 8,
  ADVANCED_VIDEO_MENU = 9,
  EXIT_PROMPT = 10,
  OVERSCAN_MENU = 11,
  GAME_OPTIONS_MENU = 12,
  ACHIEVEMENTS_MENU = 13,
  QUIT_GAME_PROMPT = 14,
  RESOLUTION_PROMPT = 15,
  BRIGHTNESS_MENU = 16,
  PAUSE_MENU = 17,
  PLAY_MODE_MENU = 18,
  EXTRAS_MENU = 19,
  REMAP_GAMEPAD_MENU = 20,
  EXTRAS_CONTENT_MENU = 21,
  ENGAGE_MENU = 22,
  NO_SAVE_MENU = 23,
};

}  // namespace GlobalEnums

// The single menu manager. The first one created is the instance until it is destroyed.
class UIManager : public engine::Component {
 public:
  // Null when there is none.
  static UIManager* instance();

  GlobalEnums::MainMenuState menuState = GlobalEnums::MainMenuState::LOGO;
  // The skip prompt of cutscenes; may be unset.
  engine::Ref<CinematicSkipPopup> cinematicSkipPopup;

  void ShowCutscenePrompt(CinematicSkipPopup::Texts text);
  void HideCutscenePrompt();

  void OnCreate() override;
  void OnDestroy() override;
};
