/*
 * Renders single glyphs to grey coverage images with FreeType and caches them by character and
 * size. One shared state holds the face path, the open face and the cache; the face is loaded on
 * first need, by Ready, BaselineBelowTop or Glyph. Loading also works out how the face must be
 * scaled so that its digits fit the advance the text layout uses. Changing the path or resetting
 * closes the face and empties the cache, and the next request loads again.
 */
#include "engine/text/GlyphRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/text/TextLayout.h"

#ifndef EMBERWAKE_DEFAULT_FONT_FACE
#error "EMBERWAKE_DEFAULT_FONT_FACE names the default font face file (set by engine/text/CMakeLists.txt)"
#endif

namespace engine {

namespace {

// Glyphs kept at most; past it the cache starts again (a run uses a few sizes of a few dozen
// characters, so this only bounds a pathological stream of sizes).
constexpr size_t MaxCachedGlyphs = 8192;

// Sizes are whole 1/64 pixels so that keys compare exactly: an em of 12.5 pixels is 800, and sizes
// that round to the same number share one image.
struct GlyphKey {
  char32_t character;
  int width64;  // the em in 1/64 pixels
  int height64;
  bool operator<(const GlyphKey& o) const {
    return std::tie(character, width64, height64) < std::tie(o.character, o.width64, o.height64);
  }
};

struct FaceState {
  std::string path = EMBERWAKE_DEFAULT_FONT_FACE;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool tried = false;       // a load of `path` was tried (and warned about when it failed)
  float facePerEm = 1.0f;   // the face's size per model em
  float baselineBelowTop = 0.9f;
  int sizeWidth64 = -1;     // the size the face is set to
  int sizeHeight64 = -1;
  std::map<GlyphKey, GlyphImage> cache;

  FaceState() = default;
  FaceState(const FaceState&) = delete;
  FaceState& operator=(const FaceState&) = delete;
  ~FaceState() { Release(); }

  void Release() {
    // The face goes before the library that owns it; FT_Done_FreeType would free it too, and
    // closing it afterwards would free it twice.
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
    face = nullptr;
    library = nullptr;
    // Lets the next Load try again, even for a path that failed before.
    tried = false;
    sizeWidth64 = sizeHeight64 = -1;
    cache.clear();
  }

  bool Load() {
    if (face != nullptr) return true;
    // A failed path is not tried again until Release, so the warning appears once and not for
    // every glyph.
    if (tried) return false;
    tried = true;
    std::string reason;
    std::error_code error;
    // The error_code form reports trouble by returning false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
      reason = "no such file";
    } else if (FT_Init_FreeType(&library) != 0) {
      reason = "the rasteriser does not start";
      library = nullptr;
    } else if (const FT_Error e = FT_New_Face(library, path.c_str(), 0, &face); e != 0) {
      reason = engine::Format("not a font face the rasteriser reads (error {0})", int(e));
      face = nullptr;
    } else if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      reason = "not a scalable face";
    }
    if (!reason.empty()) {
      Log::Warning(engine::Format("Text: cannot load the font face '{0}': {1}; text is not drawn", path, reason));
      // Only the face that opened but cannot be scaled is still open here; the other failures left
      // it null.
      if (face != nullptr) FT_Done_Face(face);
      if (library != nullptr) FT_Done_FreeType(library);
      face = nullptr;
      library = nullptr;
      return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // The digit's advance stands for the face's: a monospaced face has one advance for all.
    const float unitsPerEm = float(face->units_per_EM);
    // The widest advance serves when the digit cannot be loaded, and 0.6 em when that is not
    // positive either.
    float advance = float(face->max_advance_width);
    if (FT_Load_Char(face, '0', FT_LOAD_NO_SCALE) == 0 && face->glyph->advance.x > 0) {
      advance = float(face->glyph->advance.x);
    }
    if (!(advance > 0.0f)) advance = unitsPerEm * 0.6f;
    // FT_LOAD_NO_SCALE gave the advance in font units. With a 1000-unit em and a 600-unit digit
    // this divides by 0.6, so the scaled digit is exactly TextLayout::Advance wide.
    facePerEm = TextLayout::Advance / (advance / unitsPerEm);
    const float ascent = float(face->ascender) / unitsPerEm * facePerEm;
    // FreeType counts the descender as negative below the baseline; the sign is turned to get a
    // depth.
    const float descent = -float(face->descender) / unitsPerEm * facePerEm;
    // Centres the glyph box in the line by putting half the spare height above the ascent. For a
    // line height of 1.2, ascent 0.8 and descent 0.2, that is 0.1 + 0.8 = 0.9.
    baselineBelowTop = (TextLayout::LineHeight - (ascent + descent)) / 2.0f + ascent;
    return true;
  }
};

FaceState& State() {
  static FaceState state;
  return state;
}

const bool glyphRasterRegistered = [] {
  Engine::RegisterModule(EngineModule{"text", 70,
                                      [] {
                                        GlyphRaster::Reset();
                                        // A path set during one engine run does not carry over to
                                        // the next.
                                        GlyphRaster::SetFacePath(GlyphRaster::DefaultFacePath());
                                      },
                                      [] { GlyphRaster::Reset(); }});
  return true;
}();

}  // namespace

const std::string& GlyphRaster::DefaultFacePath() {
  static const std::string path = EMBERWAKE_DEFAULT_FONT_FACE;
  return path;
}

const std::string& GlyphRaster::FacePath() { return State().path; }

void GlyphRaster::SetFacePath(std::string path) {
  FaceState& s = State();
  // Setting the same path keeps the open face and the cache, and does not retry a failed load;
  // Reset does that.
  if (path == s.path) return;
  s.Release();
  s.path = std::move(path);
}

bool GlyphRaster::Ready() { return State().Load(); }

void GlyphRaster::Reset() { State().Release(); }

float GlyphRaster::BaselineBelowTop() {
  FaceState& s = State();
  // The result is ignored on purpose: if no face has loaded yet, the default of 0.9 is returned.
  s.Load();
  return s.baselineBelowTop;
}

// Null means a size out of range or no face; a glyph that fails to render gives an image without
// coverage instead. The pointer goes into the cache, so it holds only until the cache is emptied
// by Reset, a path change or the size limit.
const GlyphImage* GlyphRaster::Glyph(char32_t character, float emWidth, float emHeight) {
  FaceState& s = State();
  // Written as a negated "in range" test so that NaN, which fails every comparison, is refused
  // too.
  if (!(emWidth >= 1.0f && emHeight >= 1.0f && emWidth <= MaxEmPixels && emHeight <= MaxEmPixels)) return nullptr;
  if (!s.Load()) return nullptr;
  const GlyphKey key{character, int(std::lround(emWidth * 64.0f)), int(std::lround(emHeight * 64.0f))};
  if (auto it = s.cache.find(key); it != s.cache.end()) return &it->second;
  if (s.cache.size() >= MaxCachedGlyphs) s.cache.clear();

  // The entry exists before rendering, so a failure below stays cached as an empty image and is
  // not tried again.
  GlyphImage& image = s.cache[key];
  // Never below 64, which is one pixel. A 20-pixel em is 1280; with facePerEm 1.25 the face is set
  // to 1600, or 25 pixels.
  const int width64 = std::max(64, int(std::lround(float(key.width64) * s.facePerEm)));
  const int height64 = std::max(64, int(std::lround(float(key.height64) * s.facePerEm)));
  if (width64 != s.sizeWidth64 || height64 != s.sizeHeight64) {
    // At 72 dots an inch a point is a pixel.
    if (FT_Set_Char_Size(s.face, width64, height64, 72, 72) != 0) return &image;
    // Recorded only after FreeType accepted the size, so a refused one is set again next time.
    s.sizeWidth64 = width64;
    s.sizeHeight64 = height64;
  }
  // For a character the face lacks, FreeType loads glyph 0, the face's missing-glyph shape.
  if (FT_Load_Char(s.face, FT_ULong(character), FT_LOAD_RENDER) != 0) return &image;
  const FT_GlyphSlot slot = s.face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Advances come in 1/64 pixels: 800 is 12.5. The metrics are stored before the bitmap check so
  // that a space, which has no pixels, still moves the pen.
  image.advance = float(slot->advance.x) / 64.0f;
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) return &image;
  image.width = int(bitmap.width);
  image.height = int(bitmap.rows);
  image.coverage.resize(size_t(image.width) * size_t(image.height));
  // Bytes from one row to the next, padding included: at width 5 and pitch 8, five bytes of each
  // row are copied, so `coverage` has no gaps.
  const int pitch = bitmap.pitch;
  for (int row = 0; row < image.height; ++row) {
    // A negative pitch stores the rows bottom up.
    const unsigned char* from =
        pitch >= 0 ? bitmap.buffer + size_t(row) * size_t(pitch)
                   : bitmap.buffer + size_t(image.height - 1 - row) * size_t(-pitch);
    std::copy(from, from + image.width, image.coverage.begin() + ptrdiff_t(size_t(row) * size_t(image.width)));
  }
  return &image;
}

}  // namespace engine
