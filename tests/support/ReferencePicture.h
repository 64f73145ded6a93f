#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color32.h"

namespace engine {
class Texture;
}

namespace testsupport {

// A composited frame against a small reference picture kept with the tests (a PNG, rows top
// to bottom as any viewer shows it). A pixel whose reference colour is one of `solid` (the
// clears, fills, fades and full-coverage glyph colours of the frame) must match exactly; any
// other reference pixel is a glyph edge, the only partial coverage the compositor makes, and
// may differ by `edgeTolerance` per channel, since anti-aliasing may shift between rasteriser
// versions. Sizes must agree.
//
// With EMBERWAKE_UPDATE_REFERENCES=1 in the environment the frame is written as the new
// reference and the check fails, so that an update is never taken for a pass. A mismatch
// writes the frame beside the temporary folder's "<name>.actual.png" and says where.
::testing::AssertionResult MatchesReference(const engine::Texture& frame, const std::string& referencePath,
                                            const std::vector<engine::Color32>& solid, int edgeTolerance = 64);

}  // namespace testsupport
