#pragma once

#include <cstdint>

// Enumerations of the input handler. Menus, prompts and scene data compare them as numbers:
// never renumber a member.
namespace GlobalEnums {

enum class GamepadState : int32_t {
  DETACHED = 0,
  ATTACHED = 1,
  ACTIVATED = 2,
};

// How a cutscene answers the skip input.
enum class SkipPromptMode : int32_t {
  SKIP_PROMPT = 0,
  SKIP_INSTANT = 1,
  NOT_SKIPPABLE = 2,
  NOT_SKIPPABLE_DUE_TO_LOADING = 3,
};

// The hero actions as the rebinding widgets and the button prompts name them.
enum class HeroActionButton : int32_t {
  JUMP = 0,
  ATTACK = 1,
  DASH = 2,
  SUPER_DASH = 3,
  CAST = 4,
  QUICK_MAP = 5,
  INVENTORY = 6,
  MENU_SUBMIT = 7,
  MENU_CANCEL = 8,
  DREAM_NAIL = 9,
  UP = 10,
  DOWN = 11,
  LEFT = 12,
  RIGHT = 13,
  QUICK_CAST = 14,
  MENU_PANE_LEFT = 15,
  MENU_PANE_RIGHT = 16,
};

// How a glyph skin is drawn: BLANK, SQUARE and WIDE decide the text layout of prompts and key
// widgets. CIRCLE and OVAL are never produced; scene data may still name them.
enum class ButtonSkinType : int32_t {
  BLANK = 0,
  SQUARE = 1,
  WIDE = 2,
  CIRCLE = 3,
  OVAL = 4,
  CONTROLLER = 5,
};

}  // namespace GlobalEnums
