#include "tests/support/ReferencePicture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/render/Compositor.h"
#include "engine/render/Texture.h"

namespace testsupport {

namespace {

engine::Color32 At(const engine::Texture& t, int x, int y) {
  const uint8_t* p = &t.PixelData()[(size_t(y) * size_t(t.Width()) + size_t(x)) * 4u];
  return engine::Color32(p[0], p[1], p[2], p[3]);
}

std::string Text(engine::Color32 c) {
  std::ostringstream out;
  out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
  return out.str();
}

}  // namespace

::testing::AssertionResult MatchesReference(const engine::Texture& frame, const std::string& referencePath,
                                            const std::vector<engine::Color32>& solid, int edgeTolerance) {
  const char* update = std::getenv("EMBERWAKE_UPDATE_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    if (!engine::Compositor::WritePng(frame, referencePath)) {
      return ::testing::AssertionFailure() << "cannot write the reference " << referencePath;
    }
    return ::testing::AssertionFailure() << "wrote the reference " << referencePath
                                         << "; look at it, then run without EMBERWAKE_UPDATE_REFERENCES";
  }
  const auto bytes = engine::Files::ReadAllBytes(referencePath);
  if (!bytes) return ::testing::AssertionFailure() << "no reference picture at " << referencePath;
  auto reference = engine::Texture::Create(1, 1);
  if (!reference->DecodePng(*bytes)) return ::testing::AssertionFailure() << referencePath << " is not a PNG";
  if (reference->Width() != frame.Width() || reference->Height() != frame.Height() || !frame.HasPixels()) {
    return ::testing::AssertionFailure() << "the frame is " << frame.Width() << "x" << frame.Height()
                                         << ", the reference " << reference->Width() << "x" << reference->Height();
  }

  std::ostringstream first;
  int solidMisses = 0, edgeMisses = 0;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const engine::Color32 want = At(*reference, x, y), got = At(frame, x, y);
      const bool isSolid = std::find(solid.begin(), solid.end(), want) != solid.end();
      const int worst = std::max({std::abs(int(want.r) - int(got.r)), std::abs(int(want.g) - int(got.g)),
                                  std::abs(int(want.b) - int(got.b)), std::abs(int(want.a) - int(got.a))});
      if (isSolid ? worst == 0 : worst <= edgeTolerance) continue;
      (isSolid ? solidMisses : edgeMisses)++;
      if (solidMisses + edgeMisses <= 8) {
        // Rows as a viewer counts them, from the top.
        first << "\n  x " << x << " row " << frame.Height() - 1 - y << ": want " << Text(want) << ", got " << Text(got)
              << (isSolid ? "" : " (glyph edge)");
      }
    }
  }
  if (solidMisses == 0 && edgeMisses == 0) return ::testing::AssertionSuccess();
  const std::string actual =
      (std::filesystem::temp_directory_path() / (std::filesystem::path(referencePath).stem().string() + ".actual.png"))
          .string();
  engine::Compositor::WritePng(frame, actual);
  return ::testing::AssertionFailure() << solidMisses << " solid and " << edgeMisses << " glyph-edge pixels differ from "
                                       << referencePath << " (the frame is in " << actual << "):" << first.str();
}

}  // namespace testsupport
