/*
 * Puts small background creatures into a scene and checks how they react to saved progress, to
 * something entering their zones and to passing time. They are assembled on inactive objects and
 * switched on only when wired up, so that start-up finds their references and settings in place.
 * Trigger events are raised or called by hand, which keeps the results apart from real overlaps.
 * Frames are then run to carry animations, turns and movement forward.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PlayerData.h"
#include "tests/world/AnimatedPropKit.h"
#include "world/props/GrubBGControl.h"
#include "world/props/IdleBuzzing.h"
#include "world/props/JellyEgg.h"
#include "world/props/LookAnimNPC.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class AmbientCreaturesTest : public worldtest::AnimatedPropTest {
 protected:
  // A grub at home for `grubNumber` grubs, with a wave region beside it.
  GrubBGControl& Grub(int grubNumber) {
    // Off until the number and the region are set, because the grub decides at start whether it is
    // at home. The count of collected grubs therefore has to be in PlayerData before this helper
    // is called.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Grub", false);
    AddAnimator(o);
    auto& grub = o.AddComponent<GrubBGControl>();
    grub.grubNumber = grubNumber;
    SceneObject& region = Box("Wave Region", {0.0f, 0.0f}, {2.0f, 2.0f}, 0, true);
    grub.waveRegion = engine::Ref<TriggerEnterEvent>(&region.AddComponent<TriggerEnterEvent>());
    o.SetActive(true);
    Frames(1);
    return grub;
  }
};

TEST_F(AmbientCreaturesTest, GrubIsHomeFromItsNumberOfGrubs) {
  struct Row {
    int collected;
    bool shown;
  };
  // The grub is at home once the count reaches its own number. For a grub with number 5, counts of
  // 5 and 6 show it and 4 hides it.
  const Row rows[] = {{5, true}, {4, false}, {6, true}};
  for (const Row& row : rows) {
    PlayerData::instance().SetInt("grubsCollected", row.collected);
    GrubBGControl& grub = Grub(5);
    EXPECT_EQ(grub.Object().ActiveInTree(), row.shown) << row.collected;
    Frames(5);
    EXPECT_EQ(grub.Object().ActiveInTree(), row.shown) << row.collected << ": for the whole visit";
  }
}

TEST_F(AmbientCreaturesTest, AWaveRequestDuringAWaveIsIgnored) {
  // The clips are added before the grub is built, since it starts bouncing as soon as it is
  // switched on.
  AddClip("Home Bounce", 4, 10.0f);
  AddClip("Home Wave", 10, 10.0f);  // 1 s
  PlayerData::instance().SetInt("grubsCollected", 3);
  GrubBGControl& grub = Grub(3);
  SpriteAnimator& anim = *grub.Object().Get<SpriteAnimator>();
  EXPECT_TRUE(anim.IsPlaying("Home Bounce"));
  engine::Shape2D& hero = *Box("Hero", {0.0f, 0.0f}, {0.5f, 0.5f}, 9).Get<engine::BoxShape>();
  grub.waveRegion->OnTriggerEntered.Raise(hero, grub.waveRegion->Object());
  EXPECT_TRUE(grub.Waving());
  Frames(25);
  // Noted so that a restart would show: the clip time would fall back towards 0 instead of passing
  // this value.
  const float into = anim.ClipTimeSeconds();
  EXPECT_GT(into, 0.4f);
  grub.waveRegion->OnTriggerEntered.Raise(hero, grub.waveRegion->Object());
  Frames(1);
  EXPECT_TRUE(anim.IsPlaying("Home Wave"));
  EXPECT_GT(anim.ClipTimeSeconds(), into) << "the wave was not restarted";
  // Together with the 26 frames before, these outlast the 1 s clip counted from the first request,
  // so the wave has to end even though a second one was asked for.
  Frames(30);
  EXPECT_FALSE(grub.Waving());
  EXPECT_TRUE(anim.IsPlaying("Home Bounce")) << "bounces anew after the wave";
}

TEST_F(AmbientCreaturesTest, BuzzingBodyBeyondItsRangeIsPushedBackAndDamped) {
  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Fly", false);
  auto& body = o.AddComponent<engine::Body2D>();
  // Without gravity only the buzzing changes the velocity, which the exact figures and the limits
  // below depend on.
  body.SetGravityScale(0.0f);
  auto& buzz = o.AddComponent<IdleBuzzing>();
  o.SetActive(true);
  Frames(1);
  // Drifting out to the right, well past the range of 1.
  body.SetPosition({3.0f, 0.0f});
  body.SetVelocity({1.0f, 0.0f});
  ASSERT_GT(buzz.WaitTimer(), 0.0f);
  Frames(1);
  // One frame divides the speed by 1.125 and adds the push of -15/2000. From 1.0 that gives
  // 0.88889 - 0.0075, or about 0.8814.
  EXPECT_NEAR(body.Velocity().x, 1.0f / 1.125f - 15.0f / 2000.0f, 1e-5f) << "damped and pushed back";
  EXPECT_NEAR(buzz.Acceleration().x, -15.0f / 2000.0f, 1e-7f);
  EXPECT_GE(buzz.WaitTimer(), 0.75f) << "the wait is drawn anew";
  int steps = 0;
  // The cap stops the loop for a body that never turns; the check after it then fails.
  while (body.Velocity().x > 0.0f && steps < 200) {
    Frames(1);
    ++steps;
  }
  EXPECT_LT(body.Velocity().x, 0.0f) << "turns back towards its start";
  // A long run covers many newly drawn waits and pushes. The limit of 1.75 holds for each axis by
  // itself, so the speed along a diagonal can reach about 2.47.
  for (int i = 0; i < 500; ++i) {
    Frames(1);
    ASSERT_LE(std::abs(body.Velocity().x), 1.75f + 1e-5f);
    ASSERT_LE(std::abs(body.Velocity().y), 1.75f + 1e-5f);
  }
}

TEST_F(AmbientCreaturesTest, LookingCharacterFacesTheHeroEvenWhenMirrored) {
  AddClip("Turn Left", 2, 10.0f);
  AddClip("Turn Right", 2, 10.0f);
  struct Row {
    float scaleX;
    float targetX;
    LookAnimNPC::AnimState facing;
  };
  // A negative x scale mirrors the picture, so the clip has to be swapped for the character to
  // look the right way. With scale -1 and the hero at 3, on the right, it takes the left clip,
  // which then shows it facing right.
  const Row rows[] = {
      {1.0f, 3.0f, LookAnimNPC::AnimState::Right},
      {1.0f, -3.0f, LookAnimNPC::AnimState::Left},
      {-1.0f, 3.0f, LookAnimNPC::AnimState::Left},
      {-1.0f, -3.0f, LookAnimNPC::AnimState::Right},
  };
  for (const Row& row : rows) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Townsfolk", false);
    o.Transform().SetLocalScale({row.scaleX, 1.0f, 1.0f});
    AddAnimator(o);
    auto& npc = o.AddComponent<LookAnimNPC>();
    npc.leftAnim = "Turn Left";
    npc.rightAnim = "Turn Right";
    SceneObject& zone = Box("Look Zone", {0.0f, 0.0f}, {10.0f, 4.0f}, 0, true);
    auto& detector = zone.AddComponent<TriggerEnterEvent>();
    // One detector serves for both entering and leaving; the two are told apart by the event that
    // is raised.
    npc.enterDetector = engine::Ref<TriggerEnterEvent>(&detector);
    npc.exitDetector = engine::Ref<TriggerEnterEvent>(&detector);
    o.SetActive(true);
    Frames(1);
    // Every character starts on the left, so the rows ending in Right prove that it turns and
    // those ending in Left that it stays.
    ASSERT_EQ(npc.State(), LookAnimNPC::AnimState::Left);
    engine::Shape2D& hero = *Box("Hero", {row.targetX, 0.0f}, {0.5f, 0.5f}, 9).Get<engine::BoxShape>();
    detector.OnTriggerEntered.Raise(hero, zone);
    // One frame lets the character take in the entry before the frames of the turn itself are
    // counted.
    Frames(1);
    Frames(12);  // the 0.2 s turn
    EXPECT_EQ(npc.State(), row.facing) << row.scaleX << " " << row.targetX;
    detector.OnTriggerExited.Raise(hero, zone);
    Frames(15);
    EXPECT_EQ(npc.State(), LookAnimNPC::AnimState::Left) << "back to its default side";
  }
}

TEST_F(AmbientCreaturesTest, JellyEggBurstsWhenStruckOrTouched) {
  struct Row {
    const char* tag;
    bool bursts;
  };
  const Row rows[] = {{"HeroBox", true}, {"Nail Attack", true}, {"Hero Spell", true}, {"Enemy", false}};
  for (const Row& row : rows) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Jelly Egg", false);
    auto& circle = o.AddComponent<engine::CircleShape>();
    circle.SetTrigger(true);
    auto& mesh = o.AddComponent<engine::SpriteDraw>();
    auto& egg = o.AddComponent<JellyEgg>();
    egg.circleCollider = engine::Ref<engine::CircleShape>(&circle);
    egg.meshRenderer = engine::Ref<engine::Renderer>(&mesh);
    SceneObject& strike = SceneObject::CreateIn(engine::World::ActiveScene(), "Strike", false);
    // The false shiny starts shown, while the real item and the strike effect start hidden. A
    // burst turns all three round, so each check can see a change.
    SceneObject& falseShiny = SceneObject::Create("False Shiny");
    SceneObject& shiny = SceneObject::CreateIn(engine::World::ActiveScene(), "Shiny Item", false);
    egg.strikeEffect = engine::Ref<SceneObject>(&strike);
    egg.falseShiny = engine::Ref<SceneObject>(&falseShiny);
    egg.shinyItem = engine::Ref<SceneObject>(&shiny);
    o.SetActive(true);
    Frames(1);
    ASSERT_FALSE(shiny.ActiveInTree()) << "hidden again at start";
    SceneObject& toucher = Box("Toucher", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, true);
    toucher.tag = row.tag;
    // The handler is called directly, so the tag alone decides whether the egg bursts.
    egg.OnTriggerBegin(*toucher.Get<engine::BoxShape>());
    EXPECT_EQ(shiny.ActiveInTree(), row.bursts) << row.tag;
    EXPECT_EQ(falseShiny.ActiveInTree(), !row.bursts) << row.tag;
    EXPECT_EQ(strike.ActiveInTree(), row.bursts) << row.tag;
    // A burst egg loses both its collider and its picture, so it can be neither touched nor seen
    // again.
    EXPECT_EQ(circle.Enabled(), !row.bursts) << row.tag;
    EXPECT_EQ(mesh.Enabled(), !row.bursts) << row.tag;
    if (row.bursts) {
      // The strike effect's scale is not one fixed number, so only its range from 1 to 1.5 is
      // checked.
      const float k = strike.Transform().LocalScale().x;
      EXPECT_GE(k, 1.0f);
      EXPECT_LE(k, 1.5f);
    }
  }
}

TEST_F(AmbientCreaturesTest, BombJellyEggExplodesAndFreesNothing) {
  SceneObject& blast = Template("Explosion");
  // The pool has to exist before the egg is struck, because the explosion is taken from it and
  // counted through it.
  ObjectPool::CreatePool(&blast, 1, false);
  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Jelly Bomb", false);
  o.Transform().SetPosition(Vec3(2.0f, 3.0f, 0.0f));
  // No collider, picture or strike effect is set, so the bomb path has to manage without them.
  auto& egg = o.AddComponent<JellyEgg>();
  egg.bomb = true;
  egg.explosionObject = engine::Ref<SceneObject>(&blast);
  SceneObject& shiny = SceneObject::CreateIn(engine::World::ActiveScene(), "Shiny Item", false);
  egg.shinyItem = engine::Ref<SceneObject>(&shiny);
  o.SetActive(true);
  Frames(1);
  SceneObject& slash = Box("Slash", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, true);
  slash.tag = "Nail Attack";
  egg.OnTriggerBegin(*slash.Get<engine::BoxShape>());
  ASSERT_EQ(Spawned(&blast).size(), 1u);
  // The blast has to appear where the egg stands, at x = 2, and not where its template or the
  // slash is.
  EXPECT_NEAR(Spawned(&blast)[0]->Transform().Position().x, 2.0f, 1e-4f);
  // The item stays hidden although the egg was given one: with bomb set, a hit brings the
  // explosion instead.
  EXPECT_FALSE(shiny.ActiveInTree());
}

}  // namespace
