/*
 * Checks how SceneColorManager blends two sets of colour curves, saturations and lights, and when
 * it pushes the result to the effect and the hero's light. The first tests call its static curve
 * functions directly: keys are paired, and each pair is then averaged into one key of the blended
 * curve. The GradingTest cases work on a live manager. Most of them call MarkEffect, do one step
 * and ask Pushed whether that step wrote to the effect. A forced update pushes regardless, an
 * unforced one compares remembered values, and a per-frame check runs while a marker or the room's
 * entry buffer is active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "actions/presentation/SetSceneAmbientLight.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/presentation/GradingFixture.h"

namespace {

using gradingtest::GradingTest;

// Keys on y = x² with matching slopes, at the given times.
engine::Curve Parabola(const std::vector<float>& times) {
  // A key holds time, value, in tangent and out tangent. The tangents are 2x, the true slope of
  // x², so cubic interpolation between the keys lands on the parabola too: with keys at 0, 0.5 and
  // 1, x = 0.52 gives 0.2704.
  std::vector<engine::CurveKey> keys;
  for (float time : times) keys.push_back({time, time * time, 2.0f * time, 2.0f * time});
  return engine::Curve(keys);
}

// Which side of a pair was sampled from the other curve.
enum class Side { Neither, A, B };

// One case: the key times of both curves and the pairs expected, in order. On the side named by
// sampled there is no key to use, so its time equals that of the other side's key.
struct PairRow {
  const char* name;
  std::vector<float> a;
  std::vector<float> b;
  struct Expected {
    float timeA;
    float timeB;
    Side sampled;
  };
  std::vector<Expected> pairs;
};

TEST(SceneColorPairing, PairsKeysInMatchedThenAOnlyThenBOnlyOrder) {
  // Curves with equal counts skip the time matching, so the rows about closeness use unequal
  // counts. In the 0.52 row, 0 matches 0; 0.5 and 1.0 are left over in A and get a sampled B; 0.52
  // is left over in B and gets a sampled A. That makes four pairs, and the list is not sorted by
  // time.
  const std::vector<PairRow> rows = {
      {"equal counts pair by index whatever the times",
       {0.0f, 0.5f, 1.0f},
       {0.2f, 0.3f, 0.9f},
       {{0.0f, 0.2f, Side::Neither}, {0.5f, 0.3f, Side::Neither}, {1.0f, 0.9f, Side::Neither}}},
      {"0.5 and 0.505 are close enough",
       {0.0f, 0.5f, 1.0f},
       {0.0f, 0.505f},
       {{0.0f, 0.0f, Side::Neither}, {0.5f, 0.505f, Side::Neither}, {1.0f, 1.0f, Side::B}}},
      {"0.5 and 0.52 are not",
       {0.0f, 0.5f, 1.0f},
       {0.0f, 0.52f},
       {{0.0f, 0.0f, Side::Neither},
        {0.5f, 0.5f, Side::B},
        {1.0f, 1.0f, Side::B},
        {0.52f, 0.52f, Side::A}}},
      {"matched pairs come first, in A's order",
       {0.1f, 0.4f, 0.7f},
       {0.2f, 0.7f},
       {{0.7f, 0.7f, Side::Neither}, {0.1f, 0.1f, Side::B}, {0.4f, 0.4f, Side::B}, {0.2f, 0.2f, Side::A}}},
      {"the first close key of B wins",
       {0.5f},
       {0.496f, 0.504f},
       {{0.5f, 0.496f, Side::Neither}, {0.504f, 0.504f, Side::A}}},
      {"B-only keys are sampled from A",
       {0.0f, 1.0f},
       {0.0f, 0.5f, 1.0f},
       {{0.0f, 0.0f, Side::Neither}, {1.0f, 1.0f, Side::Neither}, {0.5f, 0.5f, Side::A}}},
  };
  for (const PairRow& row : rows) {
    SCOPED_TRACE(row.name);
    const engine::Curve a = Parabola(row.a);
    // B lies on y = x² / 2, so a sampled value shows which curve it came from.
    std::vector<engine::CurveKey> bKeys;
    // The slope of x² / 2 is x, so the tangents equal the time.
    for (float time : row.b) bKeys.push_back({time, 0.5f * time * time, time, time});
    const engine::Curve b(bKeys);
    const std::vector<KeyframePair> pairs = SceneColorManager::PairKeyframes(a, b);
    // A mismatch has to stop the test here, because the loop uses the same index for row.pairs and
    // would read past its end.
    ASSERT_EQ(pairs.size(), row.pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      SCOPED_TRACE("pair " + std::to_string(i));
      const PairRow::Expected& want = row.pairs[i];
      EXPECT_FLOAT_EQ(pairs[i].A.time, want.timeA);
      EXPECT_FLOAT_EQ(pairs[i].B.time, want.timeB);
      // A sampled side is compared with its curve's Evaluate and not with the formula, since the
      // time may lie outside the curve's keys. In the 0.52 row, B is asked for 1.0, beyond its
      // last key, where x² / 2 need not hold.
      const float aValue = want.sampled == Side::A ? a.Evaluate(want.timeA) : want.timeA * want.timeA;
      const float bValue = want.sampled == Side::B ? b.Evaluate(want.timeB) : 0.5f * want.timeB * want.timeB;
      EXPECT_FLOAT_EQ(pairs[i].A.value, aValue);
      EXPECT_FLOAT_EQ(pairs[i].B.value, bValue);
    }
  }
}

TEST(SceneColorPairing, EqualCountBlendMovesKeysInTime) {
  const engine::Curve a({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
  const engine::Curve b({{0.2f, 0.4f, 0.0f, 0.0f}, {0.6f, 0.8f, 3.0f, 5.0f}});
  // At 0.25 each field is three quarters A and one quarter B. First key: time 0.25 * 0.2 = 0.05,
  // value 0.25 * 0.4 = 0.1, tangents 0.75. Second key: time 0.75 + 0.15 = 0.9, in tangent 0.75 +
  // 0.75 = 1.5, out tangent 0.75 + 1.25 = 2.
  const engine::Curve blended =
      SceneColorManager::CreateCurveFromKeyframes(SceneColorManager::PairKeyframes(a, b), 0.25f);
  ASSERT_EQ(blended.KeyCount(), 2);
  EXPECT_EQ(blended.Key(0), (engine::CurveKey{0.05f, 0.1f, 0.75f, 0.75f}));
  EXPECT_FLOAT_EQ(blended.Key(1).time, 0.9f);
  EXPECT_FLOAT_EQ(blended.Key(1).value, 0.95f);
  EXPECT_FLOAT_EQ(blended.Key(1).inTangent, 1.5f);
  EXPECT_FLOAT_EQ(blended.Key(1).outTangent, 2.0f);
}

TEST(SceneColorPairing, StepKeysBlendWithoutBecomingNotANumber) {
  // An infinite tangent marks a step. A plain weighted sum breaks on it in two ways: 0 * infinity
  // is NaN at either end of the blend, and infinity minus infinity is NaN when two opposite steps
  // meet.
  const float step = std::numeric_limits<float>::infinity();
  const engine::CurveKey smooth{0.5f, 0.5f, 1.0f, -1.0f};
  const engine::CurveKey stepped{0.5f, 0.2f, step, -step};
  struct Row {
    float factor;
    engine::CurveKey want;
  };
  // At the ends the key with full weight comes back unchanged, even if the other one is a step. In
  // between, the infinite tangent wins over the finite one, while the value still averages to
  // 0.35.
  const Row rows[] = {
      {0.0f, smooth},
      {1.0f, stepped},
      {0.5f, {0.5f, 0.5f * 0.5f + 0.5f * 0.2f, step, -step}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.factor);
    EXPECT_EQ(SceneColorManager::AverageKeyframe(smooth, stepped, row.factor), row.want);
    // Swapping the keys and mirroring the factor describes the same blend, so the result may not
    // depend on which argument holds the step.
    EXPECT_EQ(SceneColorManager::AverageKeyframe(stepped, smooth, 1.0f - row.factor), row.want);
  }
  const engine::CurveKey up{0.5f, 0.5f, step, step};
  const engine::CurveKey down{0.5f, 0.5f, -step, -step};
  // Opposite steps cannot be averaged, so the key with the larger weight decides: at 0.25 the
  // first has 0.75 of the weight, at 0.75 the second has.
  EXPECT_EQ(SceneColorManager::AverageKeyframe(up, down, 0.25f).inTangent, step);
  EXPECT_EQ(SceneColorManager::AverageKeyframe(up, down, 0.75f).outTangent, -step);
}

TEST(SceneColorPairing, SampledKeysEstimateTangentsOnlyWithRoomOnThatSide) {
  // Slope 2 everywhere.
  const engine::Curve steep({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 2.0f, 2.0f, 2.0f}});
  struct Row {
    float time;
    bool hasIn;
    bool hasOut;
  };
  // The times probe both ends of the 0 to 1 span: 0.001 from an end is too close to estimate the
  // tangent on that side, 0.0013 is enough.
  const Row rows[] = {{0.0f, false, true}, {0.001f, false, true}, {0.0013f, true, true},
                      {0.5f, true, true},  {0.9987f, true, true}, {0.999f, true, false},
                      {1.0f, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.time);
    // The value 0.3 and the tangents of 9 are decoys. Only the time may be taken from the given
    // key; the rest has to come from the curve.
    const engine::CurveKey made = SceneColorManager::CreatePair({row.time, 0.3f, 9.0f, 9.0f}, steep);
    EXPECT_FLOAT_EQ(made.time, row.time);
    EXPECT_FLOAT_EQ(made.value, steep.Evaluate(row.time));
    if (row.hasIn) {
      EXPECT_NEAR(made.inTangent, 2.0f, 0.01f);
    } else {
      // Without room the tangent is exactly 0, not a rough estimate, hence the exact comparison.
      EXPECT_EQ(made.inTangent, 0.0f);
    }
    if (row.hasOut) {
      EXPECT_NEAR(made.outTangent, 2.0f, 0.01f);
    } else {
      EXPECT_EQ(made.outTangent, 0.0f);
    }
  }
}

TEST_F(GradingTest, SimplePairRefusesCurvesOfDifferentLengths) {
  // This variant pairs strictly by index and does not sample missing keys, so unequal counts give
  // an empty list and a logged error.
  const std::vector<KeyframePair> pairs =
      SceneColorManager::SimplePairKeyframes(engine::Curve::Linear(), Parabola({0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(pairs.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Simple Pair cannot work with curves with different number of Keyframes."));
}

TEST_F(GradingTest, PushBlendsBothSetsAndWritesClampsBack) {
  StillHero();
  InitGrading();
  grading->RedB = Parabola({0.0f, 0.5f, 1.0f});
  // This goes straight into the field, past any setter, so the push itself has to bring 7 down to
  // 5. The limits seen below are 0 to 1 for the factor and 0 to 5 for the saturations.
  grading->SaturationA = 7.0f;
  grading->SetSaturationB(-1.0f);
  grading->AmbientColorB = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  grading->AmbientIntensityB = 3.0f;
  grading->HeroLightColorB = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
  grading->SetFactor(1.5f);
  effect->updateTexture = false;
  grading->UpdateScript(true);
  EXPECT_TRUE(effect->updateTexture) << "the effect rebakes its lookup";

  EXPECT_EQ(grading->Factor, 1.0f);
  EXPECT_EQ(grading->SaturationA, 5.0f);
  EXPECT_EQ(grading->SaturationB, 0.0f);
  // With the factor clamped to 1 the result is set B alone: its saturation of 0, its red curve key
  // for key and its light colour.
  EXPECT_EQ(effect->saturation, 0.0f);
  EXPECT_EQ(effect->redChannel, grading->RedB);
  EXPECT_EQ(light->color, grading->HeroLightColorB);

  // Halfway: the saturations and the light meet in the middle.
  grading->SaturationA = 2.0f;
  grading->SaturationB = 1.0f;
  grading->Factor = 0.5f;
  grading->UpdateScript(true);
  EXPECT_FLOAT_EQ(effect->saturation, 1.5f);
  EXPECT_EQ(light->color, engine::Color(0.5f, 1.0f, 0.5f, 1.0f));
  // Red A passes through 0.5 at this point and the parabola through 0.25, so the halfway curve
  // gives 0.375.
  EXPECT_FLOAT_EQ(effect->redChannel.Evaluate(0.5f), 0.5f * 0.5f + 0.5f * 0.25f);
}

TEST_F(GradingTest, APushReadsANotANumberFactorAsSetAAndASaturationAsOne) {
  StillHero();
  InitGrading();
  grading->HeroLightColorA = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  grading->HeroLightColorB = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    const char* name;
    float factor, saturationA, saturationB;
    // What the push stores back, and the saturation the effect gets.
    float storedFactor, storedA, storedB, effectSaturation;
  };
  // All three rows end at an effect saturation of 2: a NaN factor counts as 0 and leaves A's 2,
  // and a NaN saturation counts as 1, so 1 and 3 meet at 2. Comparisons with NaN are false, so a
  // clamp built from them alone can let it through.
  for (const Row& row : {Row{"Factor", nan, 2.0f, 4.0f, 0.0f, 2.0f, 4.0f, 2.0f},
                         Row{"SaturationA", 0.5f, nan, 3.0f, 0.5f, 1.0f, 3.0f, 2.0f},
                         Row{"SaturationB", 0.5f, 3.0f, nan, 0.5f, 3.0f, 1.0f, 2.0f}}) {
    SCOPED_TRACE(row.name);
    grading->Factor = row.factor;
    grading->SaturationA = row.saturationA;
    grading->SaturationB = row.saturationB;
    grading->UpdateScript(true);
    EXPECT_EQ(grading->Factor, row.storedFactor);
    EXPECT_EQ(grading->SaturationA, row.storedA);
    EXPECT_EQ(grading->SaturationB, row.storedB);
    EXPECT_FLOAT_EQ(effect->saturation, row.effectSaturation);
    EXPECT_FALSE(std::isnan(light->color.r)) << "the hero's light blends by a number";
  }
  // The last row left the factor at 0.5, so red and blue meet halfway.
  EXPECT_EQ(light->color, engine::Color(0.5f, 0.0f, 0.5f, 1.0f));
}

TEST_F(GradingTest, ClampedValuesAreTheOnesRememberedByTheChangeCheck) {
  InitGrading();
  // Without an active marker the per-frame check would not run, and the last expectation would
  // hold for the wrong reason.
  grading->MarkerActive = true;
  grading->Factor = 1.5f;
  MarkEffect();
  Frames(1);
  ASSERT_TRUE(Pushed());
  EXPECT_EQ(grading->Factor, 1.0f);
  MarkEffect();
  Frames(3);
  EXPECT_FALSE(Pushed()) << "an unclamped memory would push every frame";
}

TEST_F(GradingTest, UnforcedUpdatePushesOnlyWhenOneOfTheFiveFloatsMoved) {
  struct Row {
    const char* name;
    std::function<void(SceneColorManager&)> change;
    bool pushes;
  };
  // Colours and curves are not part of the comparison. Changing one of them alone stays unseen
  // until a float moves or an update is forced. The changes add up from row to row, and the small
  // step of 0.001 has to be noticed.
  const std::vector<Row> rows = {
      {"nothing", [](SceneColorManager&) {}, false},
      {"factor", [](SceneColorManager& m) { m.Factor += 0.001f; }, true},
      {"saturation A", [](SceneColorManager& m) { m.SaturationA += 0.001f; }, true},
      {"saturation B", [](SceneColorManager& m) { m.SaturationB -= 0.001f; }, true},
      {"ambient intensity A", [](SceneColorManager& m) { m.AmbientIntensityA += 0.001f; }, true},
      {"ambient intensity B", [](SceneColorManager& m) { m.AmbientIntensityB += 0.001f; }, true},
      {"ambient colour A", [](SceneColorManager& m) { m.AmbientColorA = engine::Color(0.1f, 0.2f, 0.3f, 1.0f); },
       false},
      {"hero light colour B", [](SceneColorManager& m) { m.HeroLightColorB = engine::Color(0.1f, 0.2f, 0.3f, 1.0f); },
       false},
      {"a curve", [](SceneColorManager& m) { m.GreenA = Parabola({0.0f, 1.0f}); }, false},
  };
  InitGrading();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MarkEffect();
    row.change(*grading);
    grading->UpdateScript(false);
    EXPECT_EQ(Pushed(), row.pushes);
    // The second update sees the same values. It must stay quiet, or the next row would start with
    // a change still pending.
    MarkEffect();
    grading->UpdateScript(false);
    EXPECT_FALSE(Pushed()) << "the pushed values are remembered";
  }
}

TEST_F(GradingTest, FirstUpdateIsFullAndTheFrameCheckRunsOnlyWhileSteered) {
  // GameInit is called directly because InitGrading leaves the first full push already spent, as
  // the "nothing" row above shows.
  grading->GameInit();
  MarkEffect();
  grading->UpdateScript(false);
  EXPECT_TRUE(Pushed()) << "a new manager pushes in full once";

  grading->Factor = 0.3f;
  MarkEffect();
  Frames(2);
  EXPECT_FALSE(Pushed()) << "no marker and no entry buffer: nothing checks";
  // The factor changed earlier has not been pushed yet, so turning the marker on is enough for the
  // next frame to find it.
  grading->MarkerActive = true;
  Frames(1);
  EXPECT_TRUE(Pushed());
}

TEST_F(GradingTest, GameplayRoomBuffersEntryUntilTheHeroIsInPosition) {
  StillHero();
  InitGrading();
  grading->SceneInit();
  EXPECT_TRUE(grading->MarkerActive);
  EXPECT_TRUE(grading->StartBufferActive);
  // During the entry buffer the setter is ignored, so a marker cannot switch the grading off
  // before the hero has arrived.
  grading->SetMarkerActive(false);
  EXPECT_TRUE(grading->MarkerActive) << "frozen during the buffer";

  grading->SceneInit();  // A second room start must not leave two waits behind.
  EXPECT_EQ(hero->heroInPositionDelayedA.Count(), 1u);
  MarkEffect();
  // The hero's event ends the buffer: it pushes at once, clears the flag and removes its own
  // handler, so a later raise finds no subscriber.
  hero->heroInPositionDelayedA.Raise(false);
  EXPECT_TRUE(Pushed());
  EXPECT_FALSE(grading->StartBufferActive);
  EXPECT_EQ(hero->heroInPositionDelayedA.Count(), 0u);
  grading->SetMarkerActive(false);
  EXPECT_FALSE(grading->MarkerActive);

  grading->MarkerActive = true;
  grading->Factor = 0.6f;
  // Unloading the level drops the factor to 0 and the marker with it, so neither carries over into
  // the next room.
  manager->UnloadingLevel.Raise();
  EXPECT_EQ(grading->Factor, 0.0f);
  EXPECT_FALSE(grading->MarkerActive);
}

TEST_F(GradingTest, FinishingTheBufferPushesAndReleasesMarkers) {
  StillHero();
  InitGrading();
  grading->SceneInit();
  MarkEffect();
  // Ends the buffer by a direct call, without the hero's event being raised.
  grading->FinishBufferPeriod();
  EXPECT_TRUE(Pushed());
  EXPECT_FALSE(grading->StartBufferActive);
}

TEST_F(GradingTest, DisabledManagerNoLongerHearsTheLevelUnload) {
  InitGrading();
  grading->SetEnabled(false);
  grading->Factor = 0.4f;
  // On an enabled manager this event resets the factor to 0, so the unchanged 0.4 shows that
  // disabling removed the handler.
  manager->UnloadingLevel.Raise();
  EXPECT_EQ(grading->Factor, 0.4f);
}

TEST_F(GradingTest, OutsideGameplayRoomsTheFactorDropsAndTheHeroLightIsLeftAlone) {
  StillHero();
  light->color = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
  // The menu scene is entered before InitGrading, so the initial push cannot touch the grey light
  // either.
  EnterScene("Menu_Title");
  grading->HeroLightColorA = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  InitGrading();
  grading->Factor = 0.7f;
  grading->SceneInit();
  EXPECT_EQ(grading->Factor, 0.0f);
  EXPECT_FALSE(grading->StartBufferActive);
  // Even a forced push leaves the light as it was outside gameplay rooms; the red of set A would
  // show otherwise.
  grading->UpdateScript(true);
  EXPECT_EQ(light->color, engine::Color(0.2f, 0.2f, 0.2f, 1.0f));

  EnterScene("Room_B");
  // The factor is still 0 from the menu, so the colour written is purely set A's. It is written
  // during SceneInit, with no frame in between.
  grading->SceneInit();
  EXPECT_EQ(light->color, grading->HeroLightColorA) << "a gameplay room writes it";
}

TEST_F(GradingTest, ForcedRefreshRunsAgainAfterATenthOfASecond) {
  InitGrading();
  grading->Factor = 0.5f;
  MarkEffect();
  // The routine runs up to its first wait inside this call, so the first push is visible at once.
  // It also replaces the factor of 0.5 with 0.0002.
  grading->StartRoutine(grading->ForceRefresh());
  EXPECT_TRUE(Pushed());
  EXPECT_FLOAT_EQ(grading->Factor, 0.0002f);
  MarkEffect();
  // Four frames make 0.08 s and two more make 0.12 s, which brackets the wait of 0.1 s. No marker
  // is active, so the second push comes from the routine and not from the per-frame check.
  Frames(4, 0.02);
  EXPECT_FALSE(Pushed());
  Frames(2, 0.02);
  EXPECT_TRUE(Pushed());
}

TEST_F(GradingTest, AmbientLightActionSetsSetAAndTheFrameCheckPushesIt) {
  InitGrading();
  // The action sets just the field on the manager. The push comes from the per-frame check, which
  // needs an active marker.
  grading->MarkerActive = true;
  engine::SceneObject& owner = engine::SceneObject::Create("Lamp");
  auto& machine = owner.AddComponent<engine::Machine>();
  auto& action = machine.AddState("Dim").Add<SetSceneAmbientLight>();
  action.Intensity = engine::FloatParam(0.25f);
  Frames(2);
  EXPECT_EQ(grading->AmbientIntensityA, 0.25f);
  EXPECT_EQ(grading->lastAmbientIntensityA, 0.25f) << "pushed by the per-frame check";

  // Scene data names the action and its field.
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("SetSceneAmbientLight");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->Kind(), engine::TypeKind::Action);
  std::vector<std::string> names;
  for (const engine::Field& field : type->Fields()) names.emplace_back(field.Name());
  // The whole list is compared, so an additional reflected field fails the test just as a renamed
  // one does.
  EXPECT_EQ(names, std::vector<std::string>{"Intensity"});
}

}  // namespace
