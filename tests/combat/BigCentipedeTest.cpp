/*
 * Tests a centipede head that travels in a line, hides past its exit point and reappears behind
 * its entry point, together with its body sections, a position clamp and a dust effect tied to its
 * parent's height. Make() builds the head with its section and dust emitters while inactive, and
 * the tests then step frames and read positions, mesh visibility, particles and sound volume. The
 * head takes its entry and exit points on the first frame, so a test that places its own must
 * assign them between Make() and that frame.
 */
#include "combat/BigCentipede.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BigCentipedeSection.h"
#include "combat/ConstrainPosition.h"
#include "combat/CycloneDust.h"
#include "engine/audio/SoundSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/MeshDraw.h"
#include "tests/combat/MoverWorld.h"

namespace {

// Plain pointers to the parts of one head; nothing here is owned. The dust emitters leave the
// head's hierarchy on the first frame, so they have to be reached and destroyed through these
// pointers.
struct Centipede {
  BigCentipede* head = nullptr;
  engine::MeshDraw* mesh = nullptr;
  engine::SoundSource* audio = nullptr;
  engine::ParticleEmitter* entryDust = nullptr;
  engine::ParticleEmitter* exitDust = nullptr;
  BigCentipedeSection* section = nullptr;
};

class BigCentipedeTest : public movertest::MoverTest {
 protected:
  static engine::ParticleEmitter& Dust(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.Transform().SetParent(&parent.Transform(), false);
    engine::ParticleEmitter& dust = o.AddComponent<engine::ParticleEmitter>();
    // With play-on-enable off, an emitter found playing was started by the component under test.
    dust.main.playOnEnable = false;
    return dust;
  }

  // A head at the origin facing +x with a section child; no entry or exit points placed.
  Centipede Make(float moveSpeed, float burrowTime) {
    Centipede c;
    engine::SceneObject& o = Inactive("Centipede_1");
    AddKinematicBody(o);
    c.mesh = &o.AddComponent<engine::MeshDraw>();
    c.audio = &o.AddComponent<engine::SoundSource>();
    c.audio->playOnEnable = false;
    c.entryDust = &Dust(o, "Entry Dust");
    c.exitDust = &Dust(o, "Exit Dust");
    engine::SceneObject& s = engine::SceneObject::Create("Section_1");
    // The section looks for its head among the objects above it, so it has to be a child of the
    // head before it becomes active.
    s.Transform().SetParent(&o.Transform(), false);
    s.AddComponent<engine::MeshDraw>();
    c.section = &s.AddComponent<BigCentipedeSection>();
    c.head = &o.AddComponent<BigCentipede>();
    c.head->moveSpeed = moveSpeed;
    c.head->burrowTime = burrowTime;
    c.head->entryDust = c.entryDust;
    c.head->exitDust = c.exitDust;
    // Activated last, once speed, burrow time and dust emitters are set, so that start-up code
    // sees the final values.
    o.SetActive(true);
    return c;
  }

  static float HeadX(const Centipede& c) { return c.head->Transform().Position().x; }
};

TEST_F(BigCentipedeTest, WithoutPlacedPointsItBurrowsPastSixAndComesBackAtMinusFourteenPointSix) {
  struct Row {
    float burrowTime;
    int minHidden;  // frames
    int maxHidden;
  };
  // A burrow time of 0 still hides the head for one frame: the timer must rise above it.
  for (const Row& row : {Row{1.0f, 50, 51}, Row{0.0f, 1, 1}}) {
    SCOPED_TRACE("burrow time " + std::to_string(row.burrowTime));
    Centipede c = Make(5.0f, row.burrowTime);
    EXPECT_GE(c.audio->pitch, 0.8f);
    EXPECT_LE(c.audio->pitch, 1.15f);
    Frames(1);
    EXPECT_EQ(c.head->EntryPoint(), engine::Vec2(-12.0f, 0.0f));
    EXPECT_EQ(c.head->ExitPoint(), engine::Vec2(6.0f, 0.0f));
    EXPECT_EQ(c.entryDust->Transform().Parent(), nullptr) << "the dust stays where it was left";
    EXPECT_TRUE(c.entryDust->IsPlaying());

    int frames = 0;
    // At speed 5 and 0.02 s a frame the head moves 0.1 per frame, so it needs about 60 frames to
    // pass 6; the limit of 200 only stops a head that never burrows.
    while (!c.head->isBurrowing && frames < 200) {
      EXPECT_LE(HeadX(c), 6.0f);
      EXPECT_TRUE(c.mesh->Enabled());
      Frames(1);
      ++frames;
    }
    ASSERT_TRUE(c.head->isBurrowing);
    EXPECT_GT(HeadX(c), 6.0f);
    // The head burrows once it is past the exit, not on it; the overshoot is about one 0.1 step,
    // and 6.2 leaves room for a second.
    EXPECT_LT(HeadX(c), 6.2f);
    EXPECT_FALSE(c.mesh->Enabled());
    EXPECT_TRUE(c.exitDust->IsPlaying());

    int hidden = 0;
    float lastHiddenX = HeadX(c);
    while (c.head->isBurrowing && hidden < 200) {
      // Read before each step, so after the loop it holds the last place under ground and not the
      // place the head jumped back to.
      lastHiddenX = HeadX(c);
      Frames(1);
      ++hidden;
    }
    // A burrow time of 1 s is 50 frames of 0.02 s; adding up in floats may need one frame more for
    // the timer to get above it.
    EXPECT_GE(hidden, row.minHidden);
    EXPECT_LE(hidden, row.maxHidden);
    // With a burrow time of 0 there is a single hidden frame, too short to travel anywhere near
    // 10.
    if (row.burrowTime > 0.0f) {
      EXPECT_GT(lastHiddenX, 10.0f) << "the body moves on while burrowed";
    }
    // The head comes back 2.6 behind the entry point: -12 - 2.6 = -14.6.
    EXPECT_NEAR(HeadX(c), -14.6f, 1e-4f);
    EXPECT_TRUE(c.mesh->Enabled());
    EXPECT_FALSE(c.exitDust->IsPlaying());
    // Silenced on reappearing, then the same frame's first fade step.
    EXPECT_FLOAT_EQ(c.audio->volume, 0.03f);
    EXPECT_TRUE(c.head->fadingAudio);

    Frames(1);
    EXPECT_NEAR(HeadX(c), -14.5f, 1e-4f) << "travels on from its new place";
    // The volume grows by 0.03 a frame and needs about 34 frames to fill; by now it would be above
    // 1.2 if it were not capped at 1.
    Frames(40);
    EXPECT_FLOAT_EQ(c.audio->volume, 1.0f) << "faded in over two thirds of a second";
    EXPECT_FALSE(c.head->fadingAudio);
    engine::DestroyNow(c.head->Object());
    // The dust no longer hangs under the head, so destroying the head does not remove it.
    engine::DestroyNow(c.entryDust->Object());
    engine::DestroyNow(c.exitDust->Object());
  }
}

TEST_F(BigCentipedeTest, PlacedPointsAreUsedAndTheDustMovesThere) {
  Centipede c = Make(5.0f, 1.0f);
  engine::SceneObject& entry = engine::SceneObject::Create("Entry");
  entry.Transform().SetPosition(engine::Vec3(-3.0f, 2.0f, 0.0f));
  engine::SceneObject& exit = engine::SceneObject::Create("Exit");
  exit.Transform().SetPosition(engine::Vec3(4.0f, 2.0f, 0.0f));
  // The points are assigned after activation and still count, because the head reads them on its
  // first frame.
  c.head->entry = &entry.Transform();
  c.head->exit = &exit.Transform();
  Frames(1);
  EXPECT_EQ(c.head->EntryPoint(), engine::Vec2(-3.0f, 2.0f));
  EXPECT_EQ(c.head->ExitPoint(), engine::Vec2(4.0f, 2.0f));
  EXPECT_EQ(engine::Vec2(c.entryDust->Transform().Position()), engine::Vec2(-3.0f, 2.0f));
  EXPECT_EQ(engine::Vec2(c.exitDust->Transform().Position()), engine::Vec2(4.0f, 2.0f));
  // 42 frames in all at 0.1 each take the head just past the exit's x of 4, although it travels at
  // height 0 and the points lie at height 2.
  Frames(41);
  EXPECT_TRUE(c.head->isBurrowing) << "progress is measured along the line, whatever the points' height";
}

TEST_F(BigCentipedeTest, SectionHidesBeyondTheExitAndShowsOnlyOnceBackInRange) {
  // Speed 0 keeps the head at the origin, so the section moves only where the loop puts it.
  Centipede c = Make(0.0f, 1.0f);
  Frames(1);
  engine::Transform& section = c.section->Transform();
  // Make() never assigns this field, so a value here shows that the section found its own
  // renderer.
  const engine::MeshDraw* mesh = c.section->meshRenderer.Get();
  ASSERT_NE(mesh, nullptr);
  struct Step {
    float x;
    bool shown;
  };
  // Entry at -12 (shown again from above -13.75), exit at 6.
  const Step steps[] = {{0.0f, true},    {6.5f, false}, {-14.0f, false}, {-13.7f, true},
                        {6.0f, true},    {7.0f, false}, {6.0f, false},   {5.9f, true}};
  // The order of the steps matters, because the outcome depends on the state before. At x = 6 a
  // shown section stays shown, since it must be beyond the exit to hide, but one hidden at 7 stays
  // hidden until it is below 6, as at 5.9.
  for (const Step& step : steps) {
    SCOPED_TRACE("x " + std::to_string(step.x));
    section.SetPosition(engine::Vec3(step.x, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(mesh->Enabled(), step.shown);
    EXPECT_EQ(c.section->hasLeft, !step.shown);
  }
}

TEST_F(BigCentipedeTest, SectionWithoutAHeadAboveItSaysSoOnce) {
  engine::SceneObject& s = Inactive("Section_1");
  s.AddComponent<engine::MeshDraw>();
  s.AddComponent<BigCentipedeSection>();
  s.SetActive(true);
  // Ten frames show that the message comes once and not on each update.
  Frames(10);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "BigCentipedeSection on \"Section_1\" has no BigCentipede above it; what needs it is skipped"});
}

TEST_F(BigCentipedeTest, ConstrainPositionClampsAndWritesOnlyOnChange) {
  struct Row {
    const char* name;
    bool x;
    bool y;
    engine::Vec3 start;
    engine::Vec3 expected;
  };
  const Row rows[] = {
      {"inside both", true, true, {1.0f, 2.0f, 5.0f}, {1.0f, 2.0f, 5.0f}},
      {"below x", true, true, {-3.0f, 2.0f, 5.0f}, {0.0f, 2.0f, 5.0f}},
      {"above x and y", true, true, {9.0f, 7.0f, 5.0f}, {4.0f, 3.0f, 5.0f}},
      {"below y, x free", false, true, {-3.0f, -1.0f, 5.0f}, {-3.0f, 1.0f, 5.0f}},
      {"outside, both free", false, false, {9.0f, 9.0f, 5.0f}, {9.0f, 9.0f, 5.0f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::SceneObject& o = engine::SceneObject::Create("Box_1");
    o.Transform().SetPosition(row.start);
    ConstrainPosition& c = o.AddComponent<ConstrainPosition>();
    c.constrainX = row.x;
    c.xMin = 0.0f;
    c.xMax = 4.0f;
    c.constrainY = row.y;
    c.yMin = 1.0f;
    c.yMax = 3.0f;
    // The first frame does the clamping, for example (9, 7) to (4, 3) with z kept at 5; the second
    // must then leave the transform alone.
    Frames(1);
    // The revision counter is shared by all transforms, so nothing else in the world may move
    // during these frames.
    const uint64_t revision = engine::Transform::Revision();
    Frames(1);
    EXPECT_EQ(engine::Transform::Revision(), revision) << "nothing to clamp once inside: nothing written";
    EXPECT_EQ(o.Transform().Position(), row.expected);

    o.Transform().SetPosition(row.start);
    // Read after the position is put back, so that this write is not counted; the counter may then
    // change only in the rows where a clamp is due.
    const uint64_t moved = engine::Transform::Revision();
    Frames(1);
    EXPECT_EQ(engine::Transform::Revision() != moved, row.start != row.expected);
    engine::DestroyNow(o);
  }
}

TEST_F(BigCentipedeTest, CycloneDustPlaysWhileItsParentIsLow) {
  engine::SceneObject& cyclone = engine::SceneObject::Create("Cyclone_1");
  cyclone.Transform().SetPosition(engine::Vec3(0.0f, -5.0f, 0.0f));
  engine::SceneObject& effect = engine::SceneObject::Create("Dust Effect");
  engine::ParticleEmitter& particle = effect.AddComponent<engine::ParticleEmitter>();
  particle.main.playOnEnable = false;
  // Started by hand so that there is something for enabling the component to stop.
  particle.Play();
  engine::SceneObject& o = Inactive("Dust");
  o.Transform().SetParent(&cyclone.Transform(), false);
  // This puts the dust object at height -5 + 10 = 5, above the limit of 0, while its parent is
  // below it; a check of the object's own height would keep the dust off.
  o.Transform().SetLocalPosition(engine::Vec3(0.0f, 10.0f, 0.0f));
  CycloneDust& dust = o.AddComponent<CycloneDust>();
  dust.dustY = 0.0f;
  dust.particle = &particle;
  o.SetActive(true);
  EXPECT_FALSE(particle.IsPlaying()) << "enabling stops the dust";
  EXPECT_FALSE(dust.playing);

  // The parent's height counts, not the dust object's own.
  Frames(1);
  EXPECT_TRUE(particle.IsPlaying());
  EXPECT_TRUE(dust.playing);
  cyclone.Transform().SetPosition(engine::Vec3(0.0f, 0.5f, 0.0f));
  Frames(1);
  EXPECT_FALSE(particle.IsPlaying());
  EXPECT_FALSE(dust.playing);
  // Back below the limit the dust starts again, so stopping is not final.
  cyclone.Transform().SetPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
  Frames(1);
  EXPECT_TRUE(particle.IsPlaying());
}

}  // namespace
