#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Replaces characters that some of the game's fonts have no glyph for.
class LocalisationHelper {
 public:
  enum class FontSource : int { Trajan = 0, Perpetua = 1 };

  LocalisationHelper() = delete;

  // The font's substitutions in order (text to replace, replacement); empty for a font that
  // needs none.
  static const std::vector<std::pair<std::string, std::string>>& Substitutions(FontSource fontSource);

  // The text with the font's substitutions applied; a changed text is logged with its original.
  static std::string GetProcessed(std::string_view text, FontSource fontSource);
};
