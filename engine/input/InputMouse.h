#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The action package's mouse buttons; names are stored interface ("LeftButton", "Button4").
// Button4 to Button7 are direct-input mouse buttons 3 to 6; Button8 and Button9 exist for
// stored texts only and never read held.
enum class InputMouse : int {
  None = 0,
  LeftButton,
  RightButton,
  MiddleButton,
  Button4, Button5, Button6, Button7, Button8, Button9,
  Count  // not a button
};

std::string InputMouseName(InputMouse button);
[[nodiscard]] std::optional<InputMouse> ParseInputMouse(std::string_view text);
// The direct-input button number (0 left, 1 right, 2 middle, ...); -1 when none.
int DirectMouseButtonOf(InputMouse button);

}  // namespace engine
