/*
 * Checks helpers that start, mirror, end, turn or scale animated sprites, and a sequence that
 * swaps sprites to make objects shine. Frames of zero length let components start and react
 * without moving any animation on, so that exact frame numbers can be compared; frames of real
 * length are used where time has to pass. Scripted unit draws stand for the random choices, and
 * their order in the script is the order in which the helpers read them. Helpers that act on
 * enable are built inactive, or disabled and enabled again, so that their fields count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "presentation/DeactivateAfterSpriteAnimation.h"
#include "presentation/PlayFromRandomFrame.h"
#include "presentation/PlayFromRandomFrameMecanim.h"
#include "presentation/RandomFrame.h"
#include "presentation/RandomRotation.h"
#include "presentation/RandomRotationRange.h"
#include "presentation/RecycleAfterSpriteAnimation.h"
#include "presentation/RemapSpriteAnimator.h"
#include "presentation/SetAngleToVelocity.h"
#include "presentation/ShineAnimSequence.h"
#include "presentation/SpinSelfSimple.h"
#include "presentation/SplashAnimator.h"
#include "tests/foundation/SpriteAnimatorFixture.h"

namespace {

using Wrap = SpriteAnimationClip::WrapMode;

class SpriteAnimationHelpersTest : public spriteanimtest::AnimatorTest {
 protected:
  // Clears the global script before the base fixture takes the scene down, so no draw is left for
  // the next test.
  void TearDown() override {
    engine::Random::ClearScript();
    AnimatorTest::TearDown();
  }

  // An object whose animator's default clip is the library's first one, before the helper
  // of type T is added.
  template <class T>
  T& WithHelper(const std::string& name, engine::ToolkitSprite*& shown) {
    // The clip must have been added to the library before this call, and the helper wakes inside
    // AddComponent, before the caller can set any of its fields. The sprite comes back through the
    // second parameter.
    SpriteAnimator& a = MakeAnimator(name, shown);
    return a.Object().AddComponent<T>();
  }

  // Built inactive, so fields can be set before the first enable.
  static engine::SceneObject& Inactive(const std::string& name) {
    return engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  }
};

TEST_F(SpriteAnimationHelpersTest, PlayFromRandomFrameStartsAtTheDrawnFrame) {
  AddClip(Clip("Idle", 8, 10.0f, Wrap::Loop));
  struct Row {
    int frameCount;
    float unit;
    int expected;
  };
  // The draw times frameCount, cut to a whole number, is the starting frame: 4 * 0.6 = 2.4 gives
  // 2, and 8 * 0.999 = 7.992 gives 7. The clip has 8 frames, so even the largest result exists.
  for (const Row& row : {Row{1, 0.99f, 0}, Row{4, 0.6f, 2}, Row{8, 0.999f, 7}}) {
    SCOPED_TRACE("frameCount " + std::to_string(row.frameCount));
    engine::ToolkitSprite* shown = nullptr;
    SpriteAnimator& a = MakeAnimator("Moth_" + std::to_string(row.frameCount), shown);
    engine::Random::Script({row.unit});
    auto& helper = a.Object().AddComponent<PlayFromRandomFrame>();
    helper.frameCount = row.frameCount;
    // No time passes in this frame, so the clip is still on the frame it started from when it is
    // checked.
    Frames(1, 0.0);
    EXPECT_EQ(a.CurrentFrame(), row.expected);
    EXPECT_EQ(shown->spriteId, row.expected);
    // The test does not set this field; the helper found the animator on its own object.
    EXPECT_EQ(helper.animator.Get(), &a);
  }
}

TEST_F(SpriteAnimationHelpersTest, RecycleFollowsTheFirstFrameAfterAOneShotClip) {
  AddClip(Clip("Burst", 3, 10.0f, Wrap::Once));
  engine::ToolkitSprite* shown = nullptr;
  engine::Random::Script({0.5f});
  auto& helper = WithHelper<RecycleAfterSpriteAnimation>("Burst_1", shown);
  helper.randomiseRotation = true;
  // The helper was already enabled once when it was added, before randomiseRotation was set.
  // Enabling it again applies the flag: 0.5 * 360 = 180 degrees.
  helper.SetEnabled(false);
  helper.SetEnabled(true);
  EXPECT_NEAR(helper.Transform().LocalEuler().z, 180.0f, 1e-3f);
  // This reference turns false once the object is destroyed. The helper and the animator go with
  // the object, so the loop must ask it before touching either.
  const engine::Ref<engine::SceneObject> object(&helper.Object());
  SpriteAnimator* a = helper.spriteAnimator.Get();
  ASSERT_NE(a, nullptr);
  // Stays at -1 while the clip is still running, and the check after the loop fails if it never
  // ended.
  int endedAt = -1;
  for (int frame = 0; frame < 10 && object; ++frame) {
    Frames(1, 0.1);
    // Comes before the look at the animator below, which no longer exists once the object is gone.
    if (!object) {
      EXPECT_EQ(frame, endedAt + 1) << "gone in the frame after the clip ended";
      break;
    }
    if (endedAt < 0 && !a->Playing()) endedAt = frame;
  }
  EXPECT_GE(endedAt, 0);
  EXPECT_FALSE(object) << "not from a pool, so the recycle destroys it";
}

TEST_F(SpriteAnimationHelpersTest, LoopingClipIsNeverRecycledNorDeactivated) {
  AddClip(Clip("Glow", 3, 10.0f, Wrap::Loop));
  engine::ToolkitSprite* shown = nullptr;
  auto& recycle = WithHelper<RecycleAfterSpriteAnimation>("Glow_1", shown);
  auto& deactivate = WithHelper<DeactivateAfterSpriteAnimation>("Glow_2", shown);
  const engine::Ref<engine::SceneObject> first(&recycle.Object());
  // 3 s is ten times through the 0.3 s clip, so a helper that took the end of one round for the
  // end of the clip would have acted by now.
  Frames(30, 0.1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->ActiveInTree());
  EXPECT_TRUE(deactivate.Object().ActiveInTree());
}

TEST_F(SpriteAnimationHelpersTest, DeactivateEndsTheObjectAndReplaysWhenEnabled) {
  AddClip(Clip("Burst", 2, 10.0f, Wrap::Once));
  engine::ToolkitSprite* shown = nullptr;
  auto& helper = WithHelper<DeactivateAfterSpriteAnimation>("Puff", shown);
  // 0.5 s is well past the 0.2 s clip. The object is only switched off, not destroyed, so the
  // helper can still be used afterwards.
  Frames(5, 0.1);
  EXPECT_FALSE(helper.Object().ActiveInTree());
  helper.Object().SetActive(true);
  EXPECT_TRUE(helper.spriteAnimator->Playing()) << "enabling plays the clip from frame 0 again";
  EXPECT_EQ(helper.spriteAnimator->CurrentFrame(), 0);
}

TEST_F(SpriteAnimationHelpersTest, RemapMirrorsClipChangesOnly) {
  AddClip(Clip("Idle", 4, 10.0f, Wrap::Loop));
  AddClip(Clip("Run", 6, 10.0f, Wrap::Loop));
  AddClip(Clip("IdleOverlay", 4, 10.0f, Wrap::Loop));
  AddClip(Clip("RunOverlay", 6, 10.0f, Wrap::Loop));
  AddClip(Clip("Other", 2, 10.0f, Wrap::Loop));
  AddClip(Clip("Jump", 2, 10.0f, Wrap::Loop));
  engine::ToolkitSprite* overlaySprite = nullptr;
  SpriteAnimator& overlay = MakeAnimator("Overlay", overlaySprite);
  auto& remap = animator->Object().AddComponent<RemapSpriteAnimator>();
  remap.sourceAnimator = animator;
  remap.targetAnimator = &overlay;
  // Idle is listed twice on purpose, to show which entry wins.
  remap.animationsList = {{"Idle", "Other"}, {"Run", "RunOverlay"}, {"Idle", "IdleOverlay"}};

  animator->PlayFromFrame("Run", 3);
  // The remapper notices the new clip during this frame; as no time passes, source and overlay
  // both stay on frame 3.
  Frames(1, 0.0);
  ASSERT_NE(overlay.CurrentClip(), nullptr);
  EXPECT_EQ(overlay.CurrentClip()->name, "RunOverlay");
  EXPECT_EQ(overlay.CurrentFrame(), 3) << "frames follow the source";

  // Someone else changes the overlay; the source keeps its clip, so nothing is replayed.
  overlay.Play("Other");
  Frames(3, 0.05);
  EXPECT_EQ(overlay.CurrentClip()->name, "Other");

  // The later entry for a source clip wins; an unmapped clip leaves the target alone.
  animator->Play("Idle");
  Frames(1, 0.0);
  EXPECT_EQ(overlay.CurrentClip()->name, "IdleOverlay");
  animator->Play("Jump");
  Frames(1, 0.0);
  EXPECT_EQ(overlay.CurrentClip()->name, "IdleOverlay");

  // Without syncing, the overlay takes the mapped clip from its start, although the source begins
  // at frame 4.
  remap.syncFrames = false;
  animator->PlayFromFrame("Run", 4);
  Frames(1, 0.0);
  EXPECT_EQ(overlay.CurrentClip()->name, "RunOverlay");
  EXPECT_EQ(overlay.CurrentFrame(), 0);
}

TEST_F(SpriteAnimationHelpersTest, SplashAnimatorSizesAndMirrors) {
  struct Row {
    float mirrorUnit;
    float expectedX;
  };
  // A mirror draw below 0.5 turns x negative; 0.5 itself does not.
  for (const Row& row : {Row{0.49f, -2.0f}, Row{0.5f, 2.0f}}) {
    SCOPED_TRACE(row.mirrorUnit);
    // The size is drawn first and the mirror second. The size draw is read even though both bounds
    // are 2: if it were skipped, 0.3 would decide the mirror and the second row would come out as
    // -2.
    engine::Random::Script({0.3f, row.mirrorUnit});
    engine::SceneObject& o = Inactive("Splash_1");
    auto& splash = o.AddComponent<SplashAnimator>();
    splash.scaleMin = 2.0f;
    splash.scaleMax = 2.0f;
    o.SetActive(true);
    EXPECT_EQ(o.Transform().LocalScale(), engine::Vec3(row.expectedX, 2.0f, 2.0f));
  }
  // The size is 1 + 0.5 * (3 - 1) = 2, and 0.9 leaves it unmirrored.
  engine::Random::Script({0.5f, 0.9f});
  engine::SceneObject& o = Inactive("Splash_2");
  auto& splash = o.AddComponent<SplashAnimator>();
  splash.scaleMin = 1.0f;
  splash.scaleMax = 3.0f;
  o.SetActive(true);
  EXPECT_EQ(o.Transform().LocalScale(), engine::Vec3(2.0f, 2.0f, 2.0f));
}

TEST_F(SpriteAnimationHelpersTest, RandomRotationsTurnAboutZOnlyAtStartAndEachEnable) {
  engine::SceneObject& o = engine::SceneObject::Create("Rock_1");
  o.Transform().SetLocalEuler({10.0f, 20.0f, 0.0f});
  // Read in order by the first enable, the start and the second enable: 180, 90 and 270 degrees.
  // The start does not run again on the second enable, so the script ends up empty.
  engine::Random::Script({0.5f, 0.25f, 0.75f});
  auto& turn = o.AddComponent<RandomRotation>();  // enabled now, started in the next frame
  EXPECT_NEAR(o.Transform().LocalEuler().z, 180.0f, 1e-3f);
  Frames(1, 0.0);
  EXPECT_NEAR(o.Transform().LocalEuler().z, 90.0f, 1e-3f);
  // Only z is replaced; the tilt about the other two axes has to survive.
  EXPECT_NEAR(o.Transform().LocalEuler().x, 10.0f, 1e-3f);
  EXPECT_NEAR(o.Transform().LocalEuler().y, 20.0f, 1e-3f);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_NEAR(o.Transform().LocalEuler().z, 270.0f, 1e-3f);
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
  (void)turn;

  engine::SceneObject& ranged = engine::SceneObject::Create("Rock_2");
  // The first draw is spent when the component is added, before its bounds are set. The second is
  // read in the first frame and gives 30 + 1 * 30 = 60.
  engine::Random::Script({0.0f, 1.0f});
  auto& range = ranged.AddComponent<RandomRotationRange>();
  range.min = 30.0f;
  range.max = 60.0f;
  Frames(1, 0.0);
  EXPECT_NEAR(ranged.Transform().LocalEuler().z, 60.0f, 1e-3f) << "both bounds may be drawn";
}

TEST_F(SpriteAnimationHelpersTest, SetAngleToVelocityFacesTheMotionOfTheBodyItIsGiven) {
  struct Row {
    const char* name;
    bool given;
    engine::Vec2 velocity;
    float angleOffset;
    float z;
  };
  // Only scene data gives the body: one on the object itself is not looked up.
  for (const Row& row :
       {Row{"Spike_1", true, {-1.0f, 1.0f}, -90.0f, 45.0f}, Row{"Spike_2", false, {0.0f, 1.0f}, 0.0f, 0.0f}}) {
    SCOPED_TRACE(row.name);
    engine::SceneObject& o = engine::SceneObject::Create(row.name);
    auto& body = o.AddComponent<engine::Body2D>();
    // Gravity would bend the velocity during the frame and with it the expected angle.
    body.SetGravityScale(0.0f);
    auto& face = o.AddComponent<SetAngleToVelocity>();
    if (row.given) face.rb = engine::Ref<engine::Body2D>(&body);
    face.angleOffset = row.angleOffset;
    body.SetVelocity(row.velocity);
    Frames(1, 0.02);
    EXPECT_NEAR(o.Transform().LocalEuler().z, row.z, 1e-3f);
    EXPECT_EQ(face.rb.Get(), row.given ? &body : nullptr);
  }
}

TEST_F(SpriteAnimationHelpersTest, SpinSelfSimpleSpinsAgainstItsSidewaysSpeed) {
  struct Row {
    const char* name;
    bool waitForCall;
    float x;
  };
  // The first shard is still in the scene when the second is made, so the 50 units between them
  // keep their boxes from touching.
  for (const Row& row : {Row{"Shard_1", false, 0.0f}, Row{"Shard_2", true, 50.0f}}) {
    SCOPED_TRACE(row.name);
    engine::SceneObject& o = Inactive(row.name);
    o.Transform().SetPosition({row.x, 0.0f, 0.0f});
    auto& body = o.AddComponent<engine::Body2D>();
    body.SetGravityScale(0.0f);
    o.AddComponent<engine::BoxShape>();
    auto& spin = o.AddComponent<SpinSelfSimple>();
    spin.randomStartRotation = true;
    spin.spinFactor = 3.0f;
    spin.waitForCall = row.waitForCall;
    // The starting rotation is 0.25 * 360 = 90 degrees, drawn during activation, so both the draw
    // and the fields must be ready before it.
    engine::Random::Script({0.25f});
    o.SetActive(true);
    EXPECT_NEAR(o.Transform().LocalEuler().z, 90.0f, 1e-3f);
    EXPECT_EQ(spin.rb.Get(), &body);
    // The velocity is given after activation, so the spin must be worked out in a later frame, not
    // on waking.
    body.SetVelocity({2.0f, 0.0f});
    Frames(3, 0.02);
    if (row.waitForCall) {
      EXPECT_TRUE(spin.timing) << "held for the caller";
      // The body is moving but does not turn yet: the spin waits for DoSpin(), however many frames
      // go by.
      EXPECT_EQ(body.AngularVelocity(), 0.0f);
      spin.DoSpin();
      Frames(2, 0.02);
    } else {
      EXPECT_FALSE(spin.timing);
    }
    // Angles grow counterclockwise, so a negative angular velocity is a clockwise turn.
    EXPECT_LT(body.AngularVelocity(), 0.0f) << "moving right spins clockwise";
  }
}

TEST_F(SpriteAnimationHelpersTest, MecanimHelperPlaysItsStateAFrameLater) {
  auto graph = std::make_unique<engine::AnimatorGraph>();
  graph->AddLayer("Base Layer");
  // Added first, so it is the state the animator starts in, and finding Sway later means that the
  // helper changed it.
  graph->AddState(0, engine::AnimState{"Idle", 0, 1.0f, true, 1.0f, {}});
  graph->AddState(0, engine::AnimState{"Sway", 0, 4.0f, true, 1.0f, {}});
  engine::SceneObject& o = engine::SceneObject::Create("Vine_1");
  auto& state = o.AddComponent<engine::StateAnimator>();
  state.SetGraph(graph.get());
  auto& helper = o.AddComponent<PlayFromRandomFrameMecanim>();
  helper.stateToPlay = "Sway";
  engine::Random::Script({0.75f});
  // One frame is not enough for the helper to act; the two that follow are. With frames of zero
  // length the state does not move on, so its normalized time is still the drawn 0.75.
  Frames(1, 0.0);
  EXPECT_NE(state.CurrentState(0).shortNameHash, engine::StateAnimator::NameHash("Sway"));
  Frames(2, 0.0);
  EXPECT_EQ(state.CurrentState(0).shortNameHash, engine::StateAnimator::NameHash("Sway"));
  EXPECT_NEAR(state.CurrentState(0).normalizedTime, 0.75f, 1e-4f);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SpriteAnimationHelpersTest, DeprecatedAndMisconfiguredHelpersSayWhy) {
  engine::SceneObject& o = engine::SceneObject::Create("Vine_2");
  o.AddComponent<engine::StateAnimator>();
  // No state name is set, which is the misconfiguration under test.
  o.AddComponent<PlayFromRandomFrameMecanim>();
  o.AddComponent<RandomFrame>();
  Frames(2, 0.02);
  // Compares the whole list, so a third message, or one repeated in the second frame, would fail
  // as well. The object's name follows the first message directly, with no space.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"PlayFromRandomFrameMecanim: No state name specified to play.Vine_2",
                                      "DEPRECATED: This script is obsolete and should be replaced with PlayFromRandomFrame."}));
}

class ShineSequenceTest : public testsupport::EngineTest {
 protected:
  // Creates the texture on first use and shares it between sprites. Each call still returns a new
  // sprite, so the tests can tell sprites apart by pointer.
  std::shared_ptr<engine::Sprite> MakeSprite() {
    if (!texture) texture = engine::Texture::Create(8, 8);
    return engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f});
  }
  std::shared_ptr<engine::Texture> texture;
};

TEST_F(ShineSequenceTest, InactiveRendererIsSkippedButItsDelayPasses) {
  auto plain = MakeSprite();
  auto shineA = MakeSprite();
  auto shineB = MakeSprite();
  engine::SceneObject& root = engine::SceneObject::Create("Shrine");
  engine::SceneObject& first = engine::SceneObject::Create("Gem_A");
  first.Transform().SetParent(&root.Transform());
  auto& firstRenderer = first.AddComponent<engine::SpriteDraw>();
  firstRenderer.sprite = plain;
  // Only the first object is switched off; its entry stays in the sequence, and so does the delay
  // that belongs to it.
  first.SetActive(false);
  engine::SceneObject& second = engine::SceneObject::Create("Gem_B");
  second.Transform().SetParent(&root.Transform());
  auto& secondRenderer = second.AddComponent<engine::SpriteDraw>();
  secondRenderer.sprite = plain;

  auto& sequence = root.AddComponent<ShineAnimSequence>();
  sequence.sequencePauseTime = 0.5f;
  sequence.shineDelay = 0.25f;
  // A rate of 4 shows a sprite for 1 / 4 = 0.25 s. B's two sprites take 0.5 s, but they run
  // alongside the sequence's own waiting, so they do not lengthen a round.
  sequence.shineObjects = {{&firstRenderer, {shineA}, 4.0f}, {&secondRenderer, {shineA, shineB}, 4.0f}};

  // Quarter-second frames, the sequence starting in the first: B's shine begins after the
  // pause and A's delay (frame 4), shows each sprite for 0.25 s, and each round takes B's
  // delay, the pause and A's delay (1 s).
  std::vector<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    Frames(1, 0.25);
    const engine::Sprite* s = secondRenderer.sprite.Get();
    // The dash stands for the plain sprite, which has to come back after each shine; a question
    // mark would reveal a sprite from elsewhere.
    seen.push_back(s == plain.get() ? "-" : s == shineA.get() ? "A" : s == shineB.get() ? "B" : "?");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "-", "-", "A", "B", "-", "-", "A", "B", "-", "-", "A"}));
  // Gem_A kept its own sprite through several rounds, so being inactive spared it the shine.
  EXPECT_EQ(firstRenderer.sprite.Get(), plain.get());
}

TEST_F(ShineSequenceTest, AShineAtARateOfZeroLeavesTheRendererAlone) {
  auto plain = MakeSprite();
  auto shine = MakeSprite();
  engine::SceneObject& gem = engine::SceneObject::Create("Gem_A");
  auto& renderer = gem.AddComponent<engine::SpriteDraw>();
  renderer.sprite = plain;
  auto& sequence = gem.AddComponent<ShineAnimSequence>();
  sequence.sequencePauseTime = 0.25f;
  sequence.shineDelay = 0.25f;
  // The time for one sprite is 1 divided by the rate, which has no finite value at 0. Such an
  // entry must be passed over without changing the sprite.
  sequence.shineObjects = {{&renderer, {shine}, 0.0f}};
  // Several rounds of the sequence, each of which would start the shine.
  for (int i = 0; i < 8; ++i) {
    // A round takes 0.25 s of pause and 0.25 s of delay, so these 2 s hold about four of them.
    // Checking after each frame also catches a sprite that was shown only briefly.
    Frames(1, 0.25);
    EXPECT_EQ(renderer.sprite.Get(), plain.get()) << "frame " << i;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
