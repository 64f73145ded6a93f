// Faults of the core runtime found by driving it hard: EngineConfig::seed was never read, so
// two runs started with one seed drew differently.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "tests/support/TestWorld.h"

namespace {

class EngineFaultsTest : public testsupport::EngineTest {
 protected:
  // Starts the engine afresh with `seed` and draws a few numbers of each kind.
  std::vector<float> DrawsAfterStartWith(uint32_t seed, bool drawBefore) {
    if (drawBefore) engine::Random::Int(0, 1000);  // what an earlier run drew must not matter
    engine::EngineConfig config = Config();
    config.seed = seed;
    engine::Engine::Init(config);
    std::vector<float> out;
    for (int i = 0; i < 4; ++i) {
      out.push_back(engine::Random::Unit());
      out.push_back(float(engine::Random::Int(0, 1 << 20)));
      out.push_back(engine::Random::Float(-5, 5));
    }
    return out;
  }
};

TEST_F(EngineFaultsTest, RunsStartedWithOneSeedDrawTheSameNumbers) {
  struct Row {
    const char* name;
    uint32_t first, second;
    bool same;
  };
  for (const Row& r : {Row{"seed 7 twice", 7, 7, true}, Row{"seed 0 twice", 0, 0, true},
                       Row{"seeds 7 and 8", 7, 8, false}}) {
    SCOPED_TRACE(r.name);
    const std::vector<float> a = DrawsAfterStartWith(r.first, false);
    const std::vector<float> b = DrawsAfterStartWith(r.second, true);
    EXPECT_EQ(a == b, r.same);
  }
}

}  // namespace
