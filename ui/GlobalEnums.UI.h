#pragma once

#include <cstdint>

// Enumerations of the menus. Their numbers are stored in scene data: never renumber a member.
namespace GlobalEnums {

// The menu layer's view of the game state.
enum class UIState : int32_t {
  INACTIVE = 0,
  MAIN_MENU_HOME = 1,
  LOADING = 2,
  CUTSCENE = 3,
  PLAYING = 4,
  PAUSED = 5,
  OPTIONS = 6,
};

// The menu screen now shown.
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

namespace GlobalEnums {

// Where a menu widget's cancel press leads; stored on every menu widget.
enum class CancelAction : int32_t {
  DoNothing = 0,
  GoToMainMenu = 1,
  GoToOptionsMenu = 2,
  GoToVideoMenu = 3,
  GoToPauseMenu = 4,
  LeaveOptionsMenu = 5,
  GoToExitPrompt = 6,
  GoToProfileMenu = 7,
  GoToControllerMenu = 8,
  ApplyRemapGamepadSettings = 9,
  ApplyAudioSettings = 10,
  ApplyVideoSettings = 11,
  ApplyGameSettings = 12,
  ApplyKeyboardSettings = 13,
  GoToExtrasMenu = 14,
  ApplyControllerSettings = 15,
  GoToExplicitSwitchUser = 16,
  ReturnToProfileMenu = 17,
  ApplyAdvancedVideoSettings = 18,
  ApplyAdvancedControllerSettings = 19,
};

}  // namespace GlobalEnums
