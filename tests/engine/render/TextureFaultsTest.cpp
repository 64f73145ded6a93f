// Texture faults found by driving it hard: block bounds checks summed coordinate and size in
// int, which overflows (undefined behaviour, a write past the pixels) for large coordinates.

#include <climits>
#include <utility>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;
using engine::LogLevel;
using engine::Texture;

class TextureFaultsTest : public testsupport::EngineTest {};

TEST_F(TextureFaultsTest, BlocksPastTheEdgeAreRefusedWhateverTheirCoordinates) {
  struct Row {
    const char* name;
    int x, y, w, h;
  };
  const Row rows[] = {
      {"x near the int limit", INT_MAX, 0, 1, 1},
      {"width near the int limit", 1, 0, INT_MAX, 1},
      {"y near the int limit", 0, INT_MAX - 1, 1, 4},
      {"height near the int limit", 0, 2, 1, INT_MAX},
      {"both at the limit", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
  };
  auto tex = Texture::Create(4, 4);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const int errors = log.Count(LogLevel::Error);
    EXPECT_FALSE(tex->ReadBlock(r.x, r.y, r.w, r.h).has_value());
    const std::vector<Color32> one(1);
    EXPECT_FALSE(tex->WriteBlock(r.x, r.y, r.w, r.h, one));
    EXPECT_EQ(log.Count(LogLevel::Error), errors + 2);
  }
  // The edges themselves still fit.
  EXPECT_TRUE(tex->ReadBlock(0, 0, 4, 4).has_value());
  EXPECT_TRUE(tex->ReadBlock(4, 4, 0, 0).has_value());
}

TEST_F(TextureFaultsTest, SamplesAtCoordinatesThatAreNotFiniteAreRefused) {
  auto tex = Texture::Create(4, 4);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (auto [u, v] : {std::pair{nan, 0.5f}, std::pair{0.5f, inf}, std::pair{-inf, nan}}) {
    EXPECT_FALSE(tex->SampleBilinear(u, v).has_value());
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture '': SampleBilinear at a coordinate that is not finite"));
  // Far but finite coordinates wrap like near ones.
  EXPECT_TRUE(tex->SampleBilinear(1e30f, -1e30f).has_value());
}

}  // namespace
