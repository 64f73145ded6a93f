/*
 * Checks the components that feed colour grading, reading the results from the grading manager and
 * from the effect it pushes to. A marker writes set B and then moves the blend factor by the
 * hero's distance, while a trigger grows or shrinks the marker's radii. An override instead
 * replaces set A while it is active and puts the earlier values back when it is disabled. Each of
 * the two fixtures initialises grading before its tests, and components act on their start or
 * enable, so the order of setting fields, waking objects and running frames matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/RenderSettings.h"
#include "flow/SceneManager.h"
#include "presentation/GradeMarker.h"
#include "presentation/GradeOverride.h"
#include "presentation/GradeTrigger.h"
#include "presentation/GradeZone.h"
#include "tests/presentation/GradingFixture.h"

namespace {

class GradeMarkerTest : public gradingtest::GradingTest {
 protected:
  void SetUp() override {
    GradingTest::SetUp();
    // Far outside the marker's cutoff of 4, so a marker that starts does not grade by distance
    // until a test brings the hero closer.
    StillHero({50.0f, 0.0f});
    InitGrading();
  }

  // A marker at the origin with radii 2 and 4, testing every frame, not yet started.
  GradeMarker& MakeMarker() {
    engine::SceneObject& object = MakeRoot("GradeMarker");
    GradeMarker& made = object.AddComponent<GradeMarker>();
    made.maxIntensityRadius = 2.0f;
    made.cutoffRadius = 4.0f;
    made.updateEvery = 1;
    made.saturation = 0.4f;
    made.ambientIntensity = 2.0f;
    made.heroLightColor = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    return made;
  }

  // Moves the physics body along with the hero, since the trigger tests depend on the body
  // overlapping the trigger's box. The marker sits at the origin, so x is also the distance to it.
  void MoveHero(float x) {
    PlaceHero(x, 0.0f);
    heroBody->SetPosition({x, 0.0f});
  }
};

TEST_F(GradeMarkerTest, StartWritesSetBButLeavesTheFactor) {
  // A value that no distance test produces at this range, so finding it unchanged shows that
  // starting the marker leaves the factor alone.
  grading->Factor = 0.3f;
  GradeMarker& marker = MakeMarker();
  marker.updateEvery = 1000000;  // Started, but no distance test in this test's frames.
  Frames(1);
  EXPECT_FLOAT_EQ(grading->SaturationB, SceneManager::AdjustSaturationForPlatform(0.4f));
  EXPECT_EQ(grading->AmbientIntensityB, 2.0f);
  EXPECT_EQ(grading->HeroLightColorB, marker.heroLightColor);
  EXPECT_EQ(grading->RedB, marker.redChannel);
  EXPECT_TRUE(grading->MarkerActive);
  EXPECT_EQ(grading->Factor, 0.3f);
}

TEST_F(GradeMarkerTest, FactorFollowsTheSquaredDistanceWithABandUpTo1Point1) {
  struct Row {
    const char* name;
    float distance;
    float factor;
    bool active;
  };
  // Squared radii 4 and 16: u = (d² - 4) / 12.
  const std::vector<Row> rows = {
      {"inside the inner radius", 1.0f, 1.0f, false},
      {"halfway in squared distance", std::sqrt(10.0f), 0.5f, true},
      {"just inside the cutoff", 3.9f, 1.0f - (3.9f * 3.9f - 4.0f) / 12.0f, true},
      {"between the cutoff and the 1.1 band", 4.1f, 0.0f, true},
      {"beyond the band", 4.5f, 0.0f, false},
  };
  GradeMarker& marker = MakeMarker();
  Frames(1);
  // One marker goes through all the rows in order, so each row also tests the change from the one
  // before, such as becoming active again after the inner radius had switched it off.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MoveHero(row.distance);
    Frames(1);
    EXPECT_NEAR(grading->Factor, row.factor, 1e-5f);
    EXPECT_EQ(grading->MarkerActive, row.active);
  }
  EXPECT_TRUE(marker.enableGrade);
}

TEST_F(GradeMarkerTest, InsideTheInnerRadiusTheFullMarkerGradingStaysPushed) {
  MakeMarker();
  // Starts between the radii so that the marker is active first. Stepping inside must then push
  // the full marker grading one last time before the flag drops.
  MoveHero(3.0f);
  Frames(2);
  ASSERT_TRUE(grading->MarkerActive);
  MoveHero(0.5f);
  Frames(1);
  EXPECT_FALSE(grading->MarkerActive);
  EXPECT_FLOAT_EQ(effect->saturation, grading->SaturationB);
  // Marked after that last push, so a push in the next three frames would show.
  MarkEffect();
  Frames(3);
  EXPECT_FALSE(Pushed()) << "no per-frame checks while the hero stays inside";
}

TEST_F(GradeMarkerTest, DuringTheEntryBufferMarkersOnlyWriteTheFactor) {
  // Starts the scene's entry buffer. While it runs, distances 6 and 1 still set the factor to 0
  // and 1, but neither clears the active flag as they would in the table test above.
  grading->SceneInit();
  MakeMarker();
  MoveHero(6.0f);
  Frames(2);
  EXPECT_EQ(grading->Factor, 0.0f);
  EXPECT_TRUE(grading->MarkerActive) << "the buffer holds it";
  MoveHero(1.0f);
  Frames(1);
  EXPECT_EQ(grading->Factor, 1.0f);
  EXPECT_TRUE(grading->MarkerActive);
}

TEST_F(GradeMarkerTest, DegenerateRingIsAHardEdge) {
  GradeMarker& marker = MakeMarker();
  // With equal radii the squared ring has width 4 - 4 = 0, so the usual division has no meaning.
  // The edge itself counts as outside: distance 2 gives 0 and distance 1 gives 1.
  marker.cutoffRadius = marker.maxIntensityRadius;
  MoveHero(2.0f);  // Exactly on both radii.
  Frames(2);
  EXPECT_EQ(grading->Factor, 0.0f);
  EXPECT_FALSE(grading->MarkerActive);
  MoveHero(1.0f);
  Frames(1);
  EXPECT_EQ(grading->Factor, 1.0f);
}

TEST_F(GradeMarkerTest, UnloadingTheLevelSwitchesMarkersOff) {
  GradeMarker& marker = MakeMarker();
  // At distance 3 the factor is 1 - (9 - 4) / 12, about 0.58, so the zero after unloading comes
  // from the event and not from the hero's position.
  MoveHero(3.0f);
  Frames(2);
  manager->UnloadingLevel.Raise();
  EXPECT_FALSE(marker.enableGrade);
  EXPECT_FALSE(marker.Enabled());
  EXPECT_EQ(grading->Factor, 0.0f);
}

// Follows one marker through its trigger's whole cycle: shrunk at start, growing on entry, and
// shrinking again on an exit that comes before the grow has finished.
TEST_F(GradeMarkerTest, MarkerWithoutATriggerSaysSoAndGradesInItsShrunkRadiiTillEntered) {
  GradeMarker& marker = MakeMarker();
  engine::SceneObject& area = MakeRoot("GradeTrigger");
  area.Transform().SetPosition({20.0f, 0.0f, 0.0f});
  area.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Static);
  auto& box = area.AddComponent<engine::BoxShape>();
  box.SetSize({2.0f, 2.0f});
  box.SetTrigger(true);
  GradeTrigger& trigger = area.AddComponent<GradeTrigger>();
  trigger.gradeMarker = engine::Ref<GradeMarker>(&marker);
  // A second trigger with no marker set, which has to log an error without disturbing the first.
  engine::SceneObject& orphanObject = MakeRoot("GradeTrigger_Orphan");
  orphanObject.AddComponent<GradeTrigger>();
  grading->Factor = 0.8f;
  MoveHero(0.5f);
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No grade marker set for this grade trigger: GradeTrigger_Orphan"));
  // The trigger's start shrinks both radii to 30 %: 2 becomes 0.6 and 4 becomes 1.2. The original
  // cutoff is kept apart, since the grow needs it as its goal.
  EXPECT_FLOAT_EQ(marker.maxIntensityRadius, 0.6f);
  EXPECT_FLOAT_EQ(marker.cutoffRadius, 1.2f);
  EXPECT_FLOAT_EQ(marker.origCutoffRadius, 4.0f);
  EXPECT_FLOAT_EQ(marker.easeDuration, 0.8f);
  Frames(1);
  EXPECT_EQ(grading->Factor, 1.0f) << "0.5 from the marker is inside 30 % of its inner radius";
  MoveHero(1.5f);
  Frames(1);
  EXPECT_EQ(grading->Factor, 0.0f) << "1.5 is past the shrunk cutoff";

  // Into the trigger: the radii grow back over the ease time.
  MoveHero(20.0f);
  Frames(3);
  ASSERT_TRUE(marker.activating);
  EXPECT_TRUE(marker.enableGrade);
  // Read from the marker rather than worked out from the frame count, since the contact may be
  // noticed a frame or so after the move. At 0.5 the radii would be 1.3 and 2.6.
  const float along = marker.easeTimer / marker.easeDuration;
  // The ease has to be truly under way here. At either end the checks below would hold for a plain
  // jump as well.
  ASSERT_GT(along, 0.0f);
  ASSERT_LT(along, 1.0f);
  EXPECT_FLOAT_EQ(marker.maxIntensityRadius, engine::Math::LerpUnclamped(0.6f, 2.0f, along));
  EXPECT_FLOAT_EQ(marker.cutoffRadius, engine::Math::LerpUnclamped(1.2f, 4.0f, along));

  // Out halfway through the grow: shrink from where the radii are to 30 % of that.
  const float inner = marker.maxIntensityRadius;
  const float outer = marker.cutoffRadius;
  MoveHero(40.0f);
  // The exit may take a few frames to be noticed. The limit of five lets a shrink that never
  // starts fail at the assertion instead of looping for ever.
  int frames = 0;
  while (!marker.deactivating && frames++ < 5) Frames(1);
  ASSERT_TRUE(marker.deactivating);
  EXPECT_FALSE(marker.activating);
  // The goal is 30 % of the size at the exit, not of the original: leaving at 1.3 and 2.6 would
  // shrink to 0.39 and 0.78.
  EXPECT_FLOAT_EQ(marker.finalMaxIntensityRadius, marker.startMaxIntensityRadius * 0.3f);
  EXPECT_FLOAT_EQ(marker.finalCutoffRadius, marker.startCutoffRadius * 0.3f);
  EXPECT_GE(marker.startMaxIntensityRadius, inner) << "the grow went on until the hero left, never back";
  EXPECT_LT(marker.startCutoffRadius, 4.0f);
  EXPECT_GE(marker.startCutoffRadius, outer);
  // Enough frames for the shrink to end. Grading is switched off by then, and the radii rest
  // exactly on their goals.
  Frames(60);
  EXPECT_FALSE(marker.deactivating);
  EXPECT_FALSE(marker.enableGrade);
  EXPECT_FLOAT_EQ(marker.maxIntensityRadius, marker.finalMaxIntensityRadius);
  EXPECT_FLOAT_EQ(marker.cutoffRadius, marker.finalCutoffRadius);
}

TEST_F(GradeMarkerTest, InstantTriggerSwitchesWithoutEasing) {
  GradeMarker& marker = MakeMarker();
  engine::SceneObject& area = MakeRoot("GradeTrigger");
  area.Transform().SetPosition({20.0f, 0.0f, 0.0f});
  area.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Static);
  auto& box = area.AddComponent<engine::BoxShape>();
  box.SetSize({2.0f, 2.0f});
  box.SetTrigger(true);
  GradeTrigger& trigger = area.AddComponent<GradeTrigger>();
  trigger.gradeMarker = engine::Ref<GradeMarker>(&marker);
  // An instant trigger flips grading on and off but skips the ease, so the radii stay at the 30 %
  // they were given at start.
  trigger.instantActivate = true;
  Frames(1);
  MoveHero(20.0f);
  Frames(3);
  EXPECT_TRUE(marker.enableGrade);
  EXPECT_FALSE(marker.activating);
  EXPECT_FLOAT_EQ(marker.cutoffRadius, 1.2f) << "the shrunk size stays";
  grading->Factor = 0.5f;
  MoveHero(40.0f);
  Frames(3);
  EXPECT_FALSE(marker.enableGrade);
}

TEST_F(GradeMarkerTest, RetiredZoneReportsItself) {
  MakeRoot("OldZone").AddComponent<GradeZone>();
  Frames(1);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "GrazeZone has been deprecated, please remove this object: OldZone"));
}

// Gives set A known room values that differ from those of the overrides, so a check can tell a
// restored room from an override still in force.
class GradeOverrideTest : public gradingtest::GradingTest {
 protected:
  void SetUp() override {
    GradingTest::SetUp();
    StillHero();
    InitGrading();
    grading->SaturationA = 0.9f;
    grading->RedA = engine::Curve::Linear(0.0f, 0.1f, 1.0f, 0.9f);
    grading->AmbientIntensityA = 1.5f;
    grading->AmbientColorA = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    grading->HeroLightColorA = engine::Color(1.0f, 0.9f, 0.8f, 1.0f);
  }

  // An override on an object made inactive, so it enables when the test wakes it.
  GradeOverride& MakeOverride(const std::string& name, float saturation, float intensity, engine::Color light) {
    engine::SceneObject& object = MakeRoot(name);
    // The fields must be set before the component enables, because enabling may copy them into the
    // grading at once.
    object.SetActive(false);
    GradeOverride& made = object.AddComponent<GradeOverride>();
    made.saturation = saturation;
    // The curve and the ambient colour are derived from the arguments, so two overrides with
    // different arguments differ in every value: intensities 2 and 3 give reds of 0.5 and 0.75.
    made.redChannel = engine::Curve::Linear(0.0f, saturation, 1.0f, 1.0f);
    made.ambientIntensity = intensity;
    made.ambientColor = engine::Color(intensity / 4.0f, 0.0f, 0.0f, 1.0f);
    made.heroLightColor = light;
    return made;
  }

  // A snapshot of the five values of set A that an override replaces. It holds them by value, so
  // later changes to the grading do not alter it.
  struct SetA {
    float saturation;
    engine::Curve red;
    float intensity;
    engine::Color ambient;
    engine::Color heroLight;
  };
  SetA Current() const {
    return {grading->SaturationA, grading->RedA, grading->AmbientIntensityA, grading->AmbientColorA,
            grading->HeroLightColorA};
  }
  void ExpectSetA(const SetA& want) const {
    EXPECT_FLOAT_EQ(grading->SaturationA, want.saturation);
    EXPECT_EQ(grading->RedA, want.red);
    EXPECT_EQ(grading->AmbientIntensityA, want.intensity);
    EXPECT_EQ(grading->AmbientColorA, want.ambient);
    EXPECT_EQ(grading->HeroLightColorA, want.heroLight);
  }
};

TEST_F(GradeOverrideTest, StackedOverridesRestoreInOrder) {
  // With the hero already in position, an override takes effect as soon as its object wakes, so no
  // frames are needed.
  hero->isHeroInPosition = true;
  const SetA room = Current();
  GradeOverride& first = MakeOverride("Override_1", 0.3f, 2.0f, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  GradeOverride& second = MakeOverride("Override_2", 0.6f, 3.0f, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));

  first.Object().SetActive(true);
  const SetA firstSet{SceneManager::AdjustSaturationForPlatform(0.3f), first.redChannel, 2.0f, first.ambientColor,
                      first.heroLightColor};
  ExpectSetA(firstSet);
  EXPECT_TRUE(grading->MarkerActive);
  second.Object().SetActive(true);
  ExpectSetA({SceneManager::AdjustSaturationForPlatform(0.6f), second.redChannel, 3.0f, second.ambientColor,
              second.heroLightColor});

  // Disabled in the reverse of the order they were enabled. Each puts back what it found, so the
  // second returns the first one's values and the first returns the room's.
  second.SetEnabled(false);
  ExpectSetA(firstSet);
  first.SetEnabled(false);
  ExpectSetA(room);
  // A repeated disable must not restore again.
  first.SetEnabled(false);
  ExpectSetA(room);
}

TEST_F(GradeOverrideTest, ActivationPushesAtOnceAndAgainAfterTheRefresh) {
  hero->isHeroInPosition = true;
  GradeOverride& imposed = MakeOverride("Override_1", 0.3f, 2.0f, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  MarkEffect();
  imposed.Object().SetActive(true);
  EXPECT_FLOAT_EQ(effect->saturation, SceneManager::AdjustSaturationForPlatform(0.3f));
  EXPECT_EQ(effect->redChannel, imposed.redChannel);
  EXPECT_FLOAT_EQ(grading->Factor, 0.0002f);
  // Marks the effect again after the immediate push, so what is seen after 0.2 s of frames can
  // only be the later one.
  MarkEffect();
  Frames(10, 0.02);
  EXPECT_TRUE(Pushed());
}

TEST_F(GradeOverrideTest, OverrideWaitsForTheHeroToBeInPosition) {
  const SetA room = Current();
  GradeOverride& imposed = MakeOverride("Override_1", 0.3f, 2.0f, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  imposed.Object().SetActive(true);
  ExpectSetA(room);
  // Raising the event activates the waiting override whatever its argument, here false. The
  // handler then removes itself, so the count falls to zero and a second raise would not activate
  // it again.
  hero->heroInPositionDelayedB.Raise(false);
  EXPECT_FLOAT_EQ(grading->SaturationA, SceneManager::AdjustSaturationForPlatform(0.3f));
  EXPECT_EQ(hero->heroInPositionDelayedB.Count(), 0u);
  imposed.SetEnabled(false);
  ExpectSetA(room);
}

TEST_F(GradeOverrideTest, OverrideDisabledBeforeTheHeroArrivesNeverActivates) {
  const SetA room = Current();
  GradeOverride& imposed = MakeOverride("Override_1", 0.3f, 2.0f, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  imposed.Object().SetActive(true);
  imposed.SetEnabled(false);
  ExpectSetA(room);
  // Disabling has already taken the handler off, so the late event finds nobody to activate, and a
  // disabled override cannot change the room.
  hero->heroInPositionDelayedB.Raise(false);
  ExpectSetA(room);
  EXPECT_EQ(hero->heroInPositionDelayedB.Count(), 0u);
}

TEST_F(GradeOverrideTest, OverrideNeverActivatedChangesNothingWhenDisabled) {
  // A value used nowhere else in the test, so any write of ambient light shows up.
  engine::RenderSettings::SetAmbientIntensity(0.42f);
  const SetA room = Current();
  GradeOverride& imposed = MakeOverride("Override_1", 0.3f, 2.0f, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  // Called before the object has ever been awake. Nothing was saved at that point, so restoring
  // would overwrite the room with empty values. The hero is not in position either, so waking the
  // object below does not activate it.
  imposed.Deactivate();
  imposed.Object().SetActive(true);
  imposed.SetEnabled(false);
  ExpectSetA(room);
  EXPECT_EQ(engine::RenderSettings::AmbientIntensity(), 0.42f) << "no lighting written";
}

}  // namespace
