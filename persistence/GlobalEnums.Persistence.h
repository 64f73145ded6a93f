#pragma once

#include <cstdint>

// Game enumerations used by the persistence records and the named constants. Their numbers are
// stored in settings and save data: never renumber a member.
namespace GlobalEnums {

// How an achievement is shown before it is earned.
enum class AchievementType : int32_t {
  Null = -1,
  Normal = 0,
  Hidden = 1,
};

// The game's own languages; each has the number of the language code of the same name.
enum class SupportedLanguages : int32_t {
  DE = 37,
  EN = 44,
  ES = 57,
  FR = 82,
  IT = 105,
  JA = 109,
  KO = 117,
  PT = 147,
  RU = 154,
  ZH = 199,
  ZH_TW = 200,
};

// The family of a controller. The member names are part of settings keys ("Controller" + name).
enum class GamepadType : int32_t {
  NONE = 0,
  UNKNOWN = 1,
  XBOX_ONE = 2,
  XBOX_360 = 3,
  PS4 = 4,
  PS_VITA = 5,
  WII_U_GAMEPAD = 6,
  WII_U_PRO_CONTROLLER = 7,
  PS3_WIN = 8,
  SWITCH_JOYCON_DUAL = 9,
  SWITCH_PRO_CONTROLLER = 10,
  PS5 = 11,
  XBOX_SERIES_X = 12,
  STEAM_DECK = 13,
  SWITCH2_JOYCON_DUAL = 14,
  SWITCH2_PRO_CONTROLLER = 15,
};

// The controller profile the menus start with.
enum class ControllerProfile : int32_t {
  Default = 0,
};

}  // namespace GlobalEnums
