#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A rasterised glyph: 8-bit coverage, rows top to bottom, placed from the pen point on the
// baseline (`left` pixels right of it, the top row's upper edge `top` pixels above it).
struct GlyphImage {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  float advance = 0.0f;  // pixels
  std::vector<uint8_t> coverage;
};

// The glyphs the compositor draws text with: one font face file rasterised by FreeType, by
// default the distribution's monospaced face. The layout model fixes where each character goes
// (a 0.5 em cell in a 1.2 em line), so the face is scaled until its advance fills the cell and
// its ascent-to-descent span is centred in the line. A face that cannot be loaded logs one
// warning and draws no text.
class GlyphRaster {
 public:
  // The face found when the engine was configured.
  static const std::string& DefaultFacePath();
  static const std::string& FacePath();
  // The next glyph comes from this face file; the engine's start goes back to the default.
  static void SetFacePath(std::string path);
  // Whether the face is loaded, loading it now when needed.
  static bool Ready();
  // `character` for a model em of `emWidth` x `emHeight` pixels; null without a face or for
  // sizes under a pixel or past the cap. A glyph without ink (a space) has no coverage.
  static const GlyphImage* Glyph(char32_t character, float emWidth, float emHeight);
  // How far the baseline lies below the top of a glyph box, in model ems.
  static float BaselineBelowTop();
  // Drops the loaded face and every cached glyph.
  static void Reset();

  // Larger ems draw nothing: a glyph this size is already many times the screen.
  static constexpr float MaxEmPixels = 4096.0f;
};

}  // namespace engine
