#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class Texture;
}

namespace app {

// A display attached beside the main one, in pixels.
struct DisplaySize {
  int width = 1240;
  int height = 1080;
  bool operator==(const DisplaySize&) const = default;
};

// "WIDTHxHEIGHT", each a whole number from 1 to 8192; nothing for anything else.
[[nodiscard]] std::optional<DisplaySize> ParseDisplaySize(std::string_view text);

// The displays the engine reports for this run: the main one, and the second when asked for.
void ConnectDisplays(const std::optional<DisplaySize>& second);

// What the second display shows after a frame, fitted whole into the display (its aspect
// kept, centred, black around it): on Android the frame the GPU plug-in presented on it, black
// when it presented nothing or the display is hidden; elsewhere the companion's picture
// composed as the plug-in composes it, black unless the companion's dual screen is on. Null
// without a second display.
[[nodiscard]] std::shared_ptr<engine::Texture> SecondDisplayPicture();

}  // namespace app
