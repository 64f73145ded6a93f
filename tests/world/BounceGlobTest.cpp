/*
 * Checks two kinds of falling prop: balls that rebound from contacts, and globs that settle on
 * ground or burst. Objects are built switched off, wired up and then switched on, so their
 * components wake with everything in place. Contacts come either from real physics over a number
 * of frames or from a contact made by hand, which lets a test choose the moment and the side. Ball
 * results are recorded at the instant of the bounce by a listener, while glob results are read
 * from its flags, its current clip and its splat child.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/world/AnimatedPropKit.h"
#include "engine/reflect/Messages.h"
#include "world/NonBouncer.h"
#include "world/NonThunker.h"
#include "world/props/GlobControl.h"
#include "world/props/ObjectBounce.h"
#include "world/triggers/CollisionEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Props with a sprite animator over a small clip library, standing on the ground.
class BounceGlobTest : public worldtest::AnimatedPropTest {
 protected:
  // Layer 8 is the one the glob's contact reporter is set to look for.
  SceneObject& Ground(Vec2 position, Vec2 size) { return Box("Ground", position, size, 8); }
};

// Records the ball's state from inside the bounce event, before later physics steps can change it.
// Each call adds one entry to all three lists, so the same index means the same bounce.
struct BounceLog {
  engine::Body2D* body = nullptr;
  engine::SoundSource* source = nullptr;
  const ObjectBounce* bounce = nullptr;
  std::vector<float> speeds;
  std::vector<Vec2> velocities;
  std::vector<size_t> voices;
  void Heard() {
    speeds.push_back(bounce->Speed());
    velocities.push_back(body->Velocity());
    // The first bounce with a full chance to play finds one voice here, so the sound has to start
    // before the event is raised. Without a source the entry is 0, which keeps the lists the same
    // length.
    voices.push_back(source != nullptr ? source->OneShots().size() : 0u);
  }
};

class ObjectBounceTest : public BounceGlobTest {
 protected:
  // A weightless ball falling at `speed` from `height` above flat ground.
  ObjectBounce& Ball(float speed, float x = 0.0f, float height = 3.0f) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Ball", false);
    o.Transform().SetPosition({x, height, 0});
    auto& body = o.AddComponent<engine::Body2D>();
    // Without gravity the speed stays what the test asked for until the ball touches something, so
    // thresholds and rebounds can be checked against exact numbers.
    body.SetGravityScale(0.0f);
    o.AddComponent<engine::CircleShape>().SetRadius(0.25f);
    o.AddComponent<engine::SoundSource>().playOnEnable = false;
    auto& bounce = o.AddComponent<ObjectBounce>();
    bounce.bounceFactor = 0.5f;
    o.SetActive(true);
    body.SetVelocity({0, -speed});
    logs.push_back(std::make_unique<BounceLog>());
    logs.back()->body = &body;
    logs.back()->source = o.Get<engine::SoundSource>();
    logs.back()->bounce = &bounce;
    bounce.OnBounce.Add(*logs.back(), &BounceLog::Heard);
    return bounce;
  }
  // One log for each Ball() call, in call order. The listeners refer to the logs themselves, and
  // holding them by pointer keeps their addresses fixed when the vector grows.
  std::vector<std::unique_ptr<BounceLog>> logs;
};

TEST_F(ObjectBounceTest, AStraightDropReboundsStraightUpWithinTheSpread) {
  Ground(Vec2(0, 0), Vec2(20, 1));
  ObjectBounce& ball = Ball(5.0f);
  // The ball's underside starts at 3 - 0.25 = 2.75 and the ground's top is at 0.5, so it falls
  // 2.25 units, which takes 0.45 s at speed 5.
  Frames(40);
  ASSERT_GE(logs[0]->velocities.size(), 1u);
  EXPECT_NEAR(logs[0]->speeds[0], 5.0f, 1e-3f) << "the speed measured on the way down";
  const Vec2 v = logs[0]->velocities[0];
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  // Speed 5 times the factor 0.5 gives 2.5; the spread of 0.8 to 1.2 allows 2.0 to 3.0.
  EXPECT_GE(v.y, 0.8f * 5.0f * 0.5f - 1e-3f);
  EXPECT_LE(v.y, 1.2f * 5.0f * 0.5f + 1e-3f);
  // Travel is sampled at intervals and not in every step, so a few frames must pass before it
  // points upward.
  Frames(4);
  EXPECT_GT(ball.Travel().y, 0.0f) << "sampled again on the way up";
}

TEST_F(ObjectBounceTest, OnlySpeedsAboveTheThresholdBounce) {
  Ground(Vec2(0, 0), Vec2(100, 1));
  const struct {
    float speed;
    bool bounces;
  } rows[] = {{1.0f, false}, {1.5f, true}};
  // From 0.9 the underside has just 0.15 units to fall, so the slow ball lands too and its empty
  // log means no bounce, not no contact. The balls stand 10 units apart to keep clear of each
  // other.
  for (size_t i = 0; i < std::size(rows); ++i) Ball(rows[i].speed, 10.0f * float(i), 0.9f);
  Frames(60);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].speed);
    EXPECT_EQ(!logs[i]->velocities.empty(), rows[i].bounces);
  }
}

TEST_F(ObjectBounceTest, ChanceToPlayIsAPercentage) {
  Ground(Vec2(0, 0), Vec2(100, 1));
  const int chances[] = {100, 0};
  for (size_t i = 0; i < std::size(chances); ++i) {
    ObjectBounce& ball = Ball(5.0f, 10.0f * float(i));
    ball.playSound = true;
    ball.chanceToPlay = chances[i];
    ball.clips = {engine::Ref<engine::SoundClip>(Clip("plink"))};
  }
  Frames(40);
  // Both balls must have bounced first; otherwise a missing voice on the second would say nothing
  // about the chance.
  ASSERT_FALSE(logs[0]->voices.empty());
  ASSERT_FALSE(logs[1]->voices.empty());
  EXPECT_EQ(logs[0]->voices[0], 1u) << "100 plays on every bounce";
  EXPECT_EQ(logs[1]->voices[0], 0u) << "0 never plays";
}

TEST_F(ObjectBounceTest, TwoBouncesWithinThePauseRestartTheAnimationOnce) {
  // 10 frames at 50 per second play for 0.2 s, well under the 0.5 s pause, so the second contact
  // falls inside the pause while the clip is still running.
  AddClip("Squash", 10, 50.0f);
  ObjectBounce& ball = Ball(5.0f, 0.0f, 50.0f);  // nothing to hit: contacts are made by hand
  SpriteAnimator& animator = AddAnimator(ball.Object());
  ball.playAnimationOnBounce = true;
  ball.animationName = "Squash";
  ball.animPause = 0.5f;
  // Gives the ball time to measure its fall before the first contact.
  Frames(10);
  // The box is centred at y 40 and 1 unit high, so its top is at 40.5, where the contact point
  // below is placed with its normal pointing up.
  SceneObject& floor = Box("Floor", Vec2(0, 40), Vec2(1, 1), 8);
  engine::Contact2D contact;
  contact.SetColliders(ball.Object().Get<engine::CircleShape>(), floor.Get<engine::BoxShape>());
  contact.AddPoint({Vec2(0, 40.5f), Vec2(0, 1), 0.0f});

  ball.OnContactBegin(contact);
  EXPECT_EQ(animator.CurrentFrame(), 0);
  Frames(5);
  const int advanced = animator.CurrentFrame();
  ASSERT_GT(advanced, 0);
  ball.OnContactBegin(contact);
  EXPECT_GE(animator.CurrentFrame(), advanced) << "within the pause: no restart";
  // Together with the 5 frames before, this carries the ball past the 0.5 s pause counted from the
  // first restart.
  Frames(26);
  ball.OnContactBegin(contact);
  EXPECT_EQ(animator.CurrentFrame(), 0) << "after the pause it restarts";
  EXPECT_EQ(logs[0]->velocities.size(), 3u) << "every bounce is reported";

  // Stopping ends the event as well as the rebound: the same contact that was logged three times
  // now leaves the log alone.
  ball.StopBounce();
  ball.OnContactBegin(contact);
  EXPECT_EQ(logs[0]->velocities.size(), 3u) << "stopped: no rebound";
}

// A pooled copy switched on somewhere else must measure its travel from where it was switched
// on, not from where it was last sampled in its earlier use.
TEST_F(ObjectBounceTest, APooledCopyEnabledElsewhereReboundsAgainstItsOwnTravel) {
  ObjectBounce& ball = Ball(5.0f, 0.0f, 50.0f);  // nothing to hit: the contact is made by hand
  Frames(10);
  SceneObject& o = ball.Object();
  o.SetActive(false);
  // Measured from the last sample of its earlier use, the ball would seem to have travelled 60
  // units sideways, and the rebound would go off at a slant.
  o.Transform().SetPosition({60, 20, 0});
  o.SetActive(true);
  // Set again after the switch-on, so the ball is falling straight down when its travel is
  // measured.
  o.Get<engine::Body2D>()->SetVelocity({0, -5});
  // Four physics steps hold exactly one sample, so the bounce comes before the second.
  Frames(4);
  EXPECT_NEAR(ball.Travel().x, 0.0f, 1e-4f) << "straight down since the enable";
  EXPECT_LT(ball.Travel().y, 0.0f);

  SceneObject& floor = Box("Floor", Vec2(60, 18), Vec2(4, 1), 8);
  engine::Contact2D contact;
  contact.SetColliders(o.Get<engine::CircleShape>(), floor.Get<engine::BoxShape>());
  contact.AddPoint({Vec2(60, 18.5f), Vec2(0, 1), 0.0f});
  ball.OnContactBegin(contact);
  ASSERT_EQ(logs[0]->velocities.size(), 1u);
  EXPECT_NEAR(logs[0]->velocities[0].x, 0.0f, 1e-4f) << "straight back up";
  EXPECT_GT(logs[0]->velocities[0].y, 0.0f);
}

class GlobTest : public BounceGlobTest {
 protected:
  void SetUp() override {
    BounceGlobTest::SetUp();
    // The glob plays its clips by these names, and the tests read the same names back. At 10
    // frames per second the first two last 0.2 s and the break clip 0.3 s.
    AddClip("Glob Land", 2, 10.0f);
    AddClip("Glob Wobble", 2, 10.0f);
    AddClip("Glob Break", 3, 10.0f);
  }
  // A falling glob with a directional contact reporter, a child trigger and a hidden splat.
  GlobControl& Glob(Vec2 position) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Glob", false);
    o.Transform().SetPosition({position.x, position.y, 0});
    auto& body = o.AddComponent<engine::Body2D>();
    body.SetGravityScale(1.0f);
    // A glob that could tip over would turn its underside away, and the reported contact side
    // would no longer match the ground below.
    body.SetFixedRotation(true);
    auto& box = o.AddComponent<engine::BoxShape>();
    box.SetSize({1, 1});
    auto& reporter = o.AddComponent<CollisionEnterEvent>();
    reporter.checkDirection = true;
    // Ground() builds its boxes on this layer.
    reporter.otherLayer = 8;
    AddAnimator(o);
    auto& draw = o.AddComponent<engine::SpriteDraw>();
    // The splat starts switched on. Being enabled makes the glob hide it, and breaking makes the
    // glob show it.
    SceneObject& splat = SceneObject::Create("Splat");
    splat.Transform().SetParent(&o.Transform(), false);
    auto& glob = o.AddComponent<GlobControl>();
    // Equal limits take the chance out of the random scale, so the box stays 1 by 1 and the
    // heights used in the tests are exact.
    glob.minScale = glob.maxScale = 1.0f;
    glob.rend = engine::Ref<engine::Renderer>(&draw);
    glob.splatChild = engine::Ref<SceneObject>(&splat);
    glob.groundCollider = engine::Ref<engine::Shape2D>(&box);
    o.SetActive(true);
    return glob;
  }
  // Hides the helper of the same name that makes sound clips, so inside this fixture Clip() means
  // the animation now playing. Gives an empty string when there is none.
  static std::string Clip(GlobControl& glob) {
    const SpriteAnimationClip* clip = glob.Object().Get<SpriteAnimator>()->CurrentClip();
    return clip != nullptr ? clip->name : "";
  }
  SceneObject& Swing(Vec2 position) {
    SceneObject& o = Box("Swing", position, Vec2(2, 2), 0, true, true, engine::BodyType2D::Kinematic);
    // The tag marks the box as a strike. A similar trigger tagged as the hero's box makes a
    // settled glob wobble but does not break it.
    o.tag = "Nail Attack";
    return o;
  }
};

TEST_F(GlobTest, AGlobSettlesOnFlatGroundAndBurstsOverAnEdge) {
  Ground(Vec2(0, 0), Vec2(6, 1));       // top at 0.5, from x -3 to 3
  Ground(Vec2(-17, 0), Vec2(6, 1));     // ends at x -14
  GlobControl& flat = Glob(Vec2(0, 2));
  // The box spans x -14.5 to -13.5 and the ground ends at -14, so it is held up on its left half
  // while its right half has nothing below.
  GlobControl& edge = Glob(Vec2(-14, 2));  // half over the gap
  Frames(60);
  EXPECT_TRUE(flat.Landed());
  EXPECT_FALSE(flat.Broken());
  EXPECT_EQ(Clip(flat), "Glob Land");
  EXPECT_FALSE(flat.splatChild->OwnActive());
  EXPECT_TRUE(edge.Landed());
  EXPECT_TRUE(edge.Broken()) << "one ground ray finds nothing";
  EXPECT_TRUE(edge.splatChild->OwnActive());
  EXPECT_FALSE(edge.rend->Enabled()) << "hidden once the break clip has played";
}

TEST_F(GlobTest, ASideHitWhileFallingKeepsTestingUntilTheBottomTouches) {
  // High above everything, so no real contact interferes with the ones raised by hand.
  GlobControl& glob = Glob(Vec2(0, 30));
  auto* reporter = glob.Object().Get<CollisionEnterEvent>();
  Frames(1);
  engine::Contact2D contact;
  reporter->OnCollisionEnteredDirectional.Raise(CollisionEnterEvent::Direction::Right, contact);
  EXPECT_FALSE(glob.Landed());
  // After a side or top hit the reporter goes on testing contacts that persist. Without that, a
  // glob sliding down a wall could touch the floor unnoticed.
  EXPECT_TRUE(reporter->doCollisionStay);
  reporter->OnCollisionEnteredDirectional.Raise(CollisionEnterEvent::Direction::Top, contact);
  EXPECT_FALSE(glob.Landed());
  Ground(Vec2(0, 28), Vec2(6, 1));
  // The ground's top is at 28.5 and the glob's half height is 0.5, so at 29 it stands exactly on
  // it. The ground must be there before the bottom contact is raised, or the glob would burst
  // instead of settling.
  glob.Transform().SetPosition({0, 29, 0});
  reporter->OnCollisionEnteredDirectional.Raise(CollisionEnterEvent::Direction::Bottom, contact);
  EXPECT_TRUE(glob.Landed());
  EXPECT_FALSE(glob.Broken());
  EXPECT_FALSE(reporter->doCollisionStay);
  reporter->OnCollisionEnteredDirectional.Raise(CollisionEnterEvent::Direction::Right, contact);
  EXPECT_FALSE(reporter->doCollisionStay) << "a settled glob ignores further contacts";
}

TEST_F(GlobTest, ANailStrikeBeforeLandingDoesNothingAndAfterItBurstsTheGlob) {
  Ground(Vec2(0, 0), Vec2(6, 1));
  GlobControl& glob = Glob(Vec2(0, 6));
  Frames(2);
  SceneObject& early = Swing(Vec2(0, 5.5f));
  // The strike overlaps the glob in mid-air, and both flags must stay clear.
  Frames(3);
  EXPECT_FALSE(glob.Landed());
  EXPECT_FALSE(glob.Broken());
  engine::DestroyNow(early);
  Frames(80);
  ASSERT_TRUE(glob.Landed());
  ASSERT_FALSE(glob.Broken());
  // The hero's box covers the same 2 by 2 area as the strike that follows, so the tag is what
  // makes the difference between wobble and break.
  SceneObject& hurtBox = Box("Hero Box", Vec2(0, 1), Vec2(2, 2), 0, true, true, engine::BodyType2D::Kinematic);
  hurtBox.tag = "HeroBox";
  Frames(2);
  EXPECT_EQ(Clip(glob), "Glob Wobble");
  EXPECT_FALSE(glob.Broken());
  Swing(Vec2(0, 1));
  Frames(2);
  EXPECT_TRUE(glob.Broken());
  EXPECT_EQ(Clip(glob), "Glob Break");
  EXPECT_TRUE(glob.splatChild->OwnActive());
}

TEST_F(GlobTest, ReEnablingStartsAgainAtFalling) {
  GlobControl& glob = Glob(Vec2(0, 30));
  // The glob was already enabled with a fixed scale of 1, so these limits take effect when it is
  // switched on again.
  glob.minScale = 0.6f;
  glob.maxScale = 1.6f;
  Frames(1);
  engine::Contact2D contact;
  glob.Object().Get<CollisionEnterEvent>()->OnCollisionEnteredDirectional.Raise(
      CollisionEnterEvent::Direction::Bottom, contact);
  ASSERT_TRUE(glob.Broken()) << "no ground under it";
  glob.Object().SetActive(false);
  glob.Object().SetActive(true);
  // No frame runs after the switch-on, so the reset has to happen in the enabling itself.
  EXPECT_FALSE(glob.Landed());
  EXPECT_FALSE(glob.Broken());
  EXPECT_FALSE(glob.splatChild->OwnActive());
  const Vec3 scale = glob.Transform().LocalScale();
  EXPECT_GE(scale.x, 0.6f);
  EXPECT_LE(scale.x, 1.6f);
  // One random factor serves both x and y, which keeps the glob's proportions; z stays at 1.
  EXPECT_EQ(scale.x, scale.y);
  EXPECT_EQ(scale.z, 1.0f);
}

// Scene machines reach these switches by method name, and rooms add the markers by type name.
TEST_F(ObjectBounceTest, SwitchesAndMarkersAnswerByName) {
  ObjectBounce& ball = Ball(5.0f);
  const engine::Variant off(false);
  const engine::Variant factor(0.25f);
  const engine::Variant on(true);
  // Message returns how many components answered, so 1 means the name was found on the ball.
  EXPECT_EQ(engine::Message(ball.Object(), "StopBounce"), 1);
  EXPECT_FALSE(ball.Bouncing());
  EXPECT_EQ(engine::Message(ball.Object(), "StartBounce"), 1);
  EXPECT_TRUE(ball.Bouncing());
  engine::Message(ball.Object(), "SetBounceFactor", &factor);
  EXPECT_FLOAT_EQ(ball.bounceFactor, 0.25f);
  engine::Message(ball.Object(), "SetBounceAnimation", &on);
  EXPECT_TRUE(ball.playAnimationOnBounce);

  SceneObject& terrain = SceneObject::Create("Terrain");
  for (const char* marker : {"NonBouncer", "NoHardLanding", "NonSlider", "NonThunker"}) {
    // Adding by type name gives null when no type is registered under that name.
    EXPECT_NE(terrain.AddComponent(marker), nullptr) << marker;
  }
  EXPECT_TRUE(terrain.Get<NonThunker>()->active);
  EXPECT_TRUE(terrain.Get<NonBouncer>()->active);
  // Four markers sit on the object but two have a SetActive method, so the count is 2 and not 4.
  EXPECT_EQ(engine::Message(terrain, "SetActive", &off), 2) << "both switchable markers";
  EXPECT_FALSE(terrain.Get<NonThunker>()->active);
  EXPECT_FALSE(terrain.Get<NonBouncer>()->active);
}

}  // namespace
