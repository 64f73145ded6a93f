/*
 * Numbers the controller families and device classes, and turns a family into its text.
 */
#pragma once

#include <string>

namespace engine {

// Controller families the package tells apart; the numbers are saved with binding sources.
enum class DeviceStyle : int {
  Unknown = 0,
  Xbox360 = 1,
  XboxOne = 2,
  XboxSeriesX = 3,
  PlayStation3 = 4,
  PlayStation4 = 5,
  PlayStation5 = 6,
  NintendoSwitch = 7,
};

enum class DeviceClass : int { Unknown = 0, Keyboard = 1, Mouse = 2, Controller = 3 };

inline std::string DeviceStyleName(DeviceStyle style) {
  switch (style) {
    case DeviceStyle::Xbox360: return "Xbox360";
    case DeviceStyle::XboxOne: return "XboxOne";
    case DeviceStyle::XboxSeriesX: return "XboxSeriesX";
    case DeviceStyle::PlayStation3: return "PlayStation3";
    case DeviceStyle::PlayStation4: return "PlayStation4";
    case DeviceStyle::PlayStation5: return "PlayStation5";
    case DeviceStyle::NintendoSwitch: return "NintendoSwitch";
    // No default label is used: Unknown breaks out of the switch, and a number cast to DeviceStyle
    // that matches no family falls through it too, so both read "Unknown".
    case DeviceStyle::Unknown: break;
  }
  return "Unknown";
}

}  // namespace engine
