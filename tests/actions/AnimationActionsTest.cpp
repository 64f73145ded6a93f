/*
 * Runs presentation actions on real animators, sprites, fades and grass, and checks what a scene
 * would see. A test usually arms an action on an inactive object, sets its parameters, lets the
 * machine enter the action's state and then reads the state name, the finished flag or the
 * component that was driven. Parameters have to be set before that entry, because many of these
 * actions do their work and finish there. The fixtures build on one another: the base one reads
 * the recorded screen cover, and the sprite one adds a shared sheet and clip library.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/presentation/AnimationActions.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/render/Render.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/tween/ITweenColor.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiRecorder.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/actions/ArmedMachine.h"
#include "tests/support/SpriteClips.h"
#include "world/props/Grass.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// A colour a fade can drive, standing for a renderer's.
class Tinted final : public engine::Component, public engine::ITweenColor {
 public:
  // Starts opaque, so a fade to 0 shows in the alpha and an object the fade left alone still reads
  // 1.
  engine::Color colour = engine::Color::White();
  engine::Color TweenColor() const override { return colour; }
  void SetTweenColor(engine::Color c) override { colour = c; }
};

class AnimationActionsTest : public actionstest::ArmedMachineTest {
 protected:
  void TearDown() override {
    // The script is shared by all users of Random; numbers left over from one test would otherwise
    // be drawn in the next.
    engine::Random::ClearScript();
    ArmedMachineTest::TearDown();
  }
  // The alpha of the full-screen texture drawn in the last repaint; -1 when none was drawn.
  static float CoverAlpha() {
    for (const engine::GuiItem& item : engine::GuiRecorder::LastRepaint().items) {
      // The cover is told from other recorded items by its white texture, and the first match
      // decides the result. A cover that does not fill the screen fails the test but still gives
      // its alpha.
      if (item.kind == engine::GuiItemKind::Texture && item.style.background == engine::Render::WhiteTexture()) {
        EXPECT_EQ(item.rect, engine::Rect(0, 0, float(engine::Render::ScreenWidth()),
                                          float(engine::Render::ScreenHeight())));
        return item.colour.a;
      }
    }
    return -1.0f;
  }
};

TEST_F(AnimationActionsTest, StateWaitNeverSendsBeforeItsSecondFrame) {
  engine::AnimatorGraph graph;
  graph.AddLayer("Base Layer");
  graph.AddState(0, engine::AnimState{"Idle", 0, 1.0f, true, 1.0f, {}});
  // With length 0 the wait is over as soon as the length is read, so only the wait for the
  // animator to switch can hold the event back.
  graph.AddState(0, engine::AnimState{"Blink", 0, 0.0f, false, 1.0f, {}});
  SceneObject& o = Inactive("Npc_1");
  o.AddComponent<engine::StateAnimator>().SetGraph(Ref<engine::AnimatorGraph>(&graph));
  auto& a = Arm<AnimatorPlayStateWait>(o);
  a.Reset();
  a.stateName = engine::StringParam(std::string("Blink"));
  a.finishEvent = engine::EventRef("DONE");
  Go();
  EXPECT_EQ(StateName(), "Act");
  Frames(1);  // the animator has not switched yet
  EXPECT_EQ(StateName(), "Act");
  Frames(1);  // length 0: due at once
  EXPECT_EQ(StateName(), "Done");
}

TEST_F(AnimationActionsTest, StateWaitWaitsTheNewStatesLength) {
  engine::AnimatorGraph graph;
  graph.AddLayer("Base Layer");
  // Idle is far longer than Bow, so a wait that took the length of the state being left, 5 s,
  // would still be in Act at the end.
  graph.AddState(0, engine::AnimState{"Idle", 0, 5.0f, true, 1.0f, {}});
  graph.AddState(0, engine::AnimState{"Bow", 0, 0.1f, false, 1.0f, {}});
  SceneObject& o = Inactive("Npc_2");
  o.AddComponent<engine::StateAnimator>().SetGraph(Ref<engine::AnimatorGraph>(&graph));
  auto& a = Arm<AnimatorPlayStateWait>(o);
  a.Reset();
  a.stateName = engine::StringParam(std::string("Bow"));
  a.finishEvent = engine::EventRef("DONE");
  Go();
  // With frames of 0.02 s, a length read in frame 2 plus 0.1 s, or five frames, is due in frame 7:
  // still waiting after five, done after seven.
  Frames(5);  // second frame reads 0.1 s; due 0.1 s later
  EXPECT_EQ(StateName(), "Act");
  Frames(2);
  EXPECT_EQ(StateName(), "Done");
}

TEST_F(AnimationActionsTest, SetAnimatorSwitchesTheAnimator) {
  SceneObject& o = Inactive("Npc_3");
  auto& animator = o.AddComponent<engine::StateAnimator>();
  auto& a = Arm<SetAnimator>(o);
  a.Reset();
  a.active = engine::BoolParam(false);
  Go();
  EXPECT_FALSE(animator.Enabled());
}

// A library with two clips on a toolkit sprite of a 32-sprite collection.
class SpriteActionsTest : public AnimationActionsTest {
 protected:
  void SetUp() override {
    AnimationActionsTest::SetUp();
    // The pause flag belongs to the class, not to one animator, so a pause left by another test
    // would stop the clips here too.
    SpriteAnimator::Set_g_Paused(false);
    library = std::make_unique<SpriteAnimation>();
    // Room for more clips than the two added below, so the list does not move them while it is
    // filled.
    library->clips.reserve(4);
    SceneObject& sheet = SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
    collection = &sheet.AddComponent<engine::SpriteCollectionData>();
    // Gives valid sprite ids 0 to 31; the tests start sprites on 31, the last one.
    for (int i = 0; i < 32; ++i) {
      engine::SpriteDefinition d;
      d.name = "s" + std::to_string(i);
      collection->AddDefinition(d);
    }
    for (const char* name : {"Idle", "Walk"}) {
      library->clips.push_back(testsupport::MakeClip(name, collection, 8, 10.0f, SpriteAnimationClip::WrapMode::Loop));
    }
  }
  void TearDown() override {
    // Animators are given a bare pointer to the library, so it is freed only after the base
    // tear-down has run.
    AnimationActionsTest::TearDown();
    library.reset();
  }
  // No clip is started here: a test that needs one playing starts it itself, once the object is
  // active.
  SpriteAnimator& Animated(SceneObject& o) {
    auto& sprite = o.AddComponent<engine::ToolkitSprite>();
    sprite.SetSprite(collection, 31);
    auto& animator = o.AddComponent<SpriteAnimator>();
    animator.library = library.get();
    return animator;
  }
  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;
};

// The sprites are built ahead, once each; with children, the inactive ones below are built too.
TEST_F(SpriteActionsTest, PreBuildSpritesBuildsTheSpritesOfItsObject) {
  for (const bool useChildren : {false, true}) {
    SCOPED_TRACE(useChildren ? "with children" : "own sprites");
    SceneObject& reveal = SceneObject::Create("Reveal");
    auto& own = reveal.AddComponent<engine::ToolkitSprite>();
    own.SetSprite(collection, 1);
    SceneObject& child = SceneObject::Create("Hidden Part");
    child.Transform().SetParent(&reveal.Transform(), false);
    auto& below = child.AddComponent<engine::ToolkitSprite>();
    below.SetSprite(collection, 2);
    // Made inactive only after its sprite is set up, so a search that passes over inactive
    // children would miss it and fail the second pass.
    child.SetActive(false);
    // Setting up the sprites may already have built them, so the counts are taken just before the
    // action runs and only the difference is checked. A second build of the same sprite would fail
    // as well.
    const int ownBefore = own.BuildCount();
    const int belowBefore = below.BuildCount();
    // The action sits on another object and reaches the sprites through gameObject, so a build on
    // its own owner would not satisfy the checks.
    auto& a = Arm<PreBuildSprites>(Inactive("Enemy_1"));
    a.gameObject = engine::ObjectParam(Ref<SceneObject>(&reveal));
    a.useChildren = useChildren;
    Go();
    EXPECT_TRUE(a.finished);
    EXPECT_EQ(own.BuildCount(), ownBefore + 1);
    EXPECT_EQ(below.BuildCount(), belowBefore + (useChildren ? 1 : 0));
  }
  auto& empty = Arm<PreBuildSprites>(Inactive("Enemy_2"));
  Go();
  EXPECT_TRUE(empty.finished) << "without an object it only finishes";
}

TEST_F(SpriteActionsTest, DoNotResetLeavesTheSameClipPlayingAndStartsAnother) {
  struct Row {
    const char* current;
    int expectedFrame;
  };
  // Both rows ask for Walk while a clip stands at frame 3. With Walk current it is left alone and
  // stays at 3; with Idle current Walk starts afresh at 0.
  for (const Row row : {Row{"Walk", 3}, Row{"Idle", 0}}) {
    SCOPED_TRACE(row.current);
    SceneObject& o = Inactive(std::string("Bug_") + row.current);
    SpriteAnimator& animator = Animated(o);
    auto& a = Arm<SpritePlayAnimationV2>(o);
    a.Reset();
    a.clipName = engine::StringParam(std::string("Walk"));
    a.doNotResetCurrentClip = true;
    o.SetActive(true);
    Frames(1);
    // Placed after the first frame and right before GO, with no frame stepped in between or
    // afterwards, so playback cannot move the frame number that the checks read.
    animator.PlayFromFrame(row.current, 3);
    ASSERT_EQ(animator.CurrentFrame(), 3);
    M().SendEvent("GO");
    EXPECT_EQ(animator.CurrentClip()->name, "Walk");
    EXPECT_EQ(animator.CurrentFrame(), row.expectedFrame);
    EXPECT_TRUE(a.finished);
  }
}

// Without the component the action warns and stays unfinished, so a state that waits for
// FINISHED stays where it is.
TEST_F(SpriteActionsTest, MissingSpriteComponentsWarnAndHoldTheState) {
  // The return type is spelled out because a lambda would otherwise deduce a value and try to
  // return a copy of the action, not the armed one.
  const auto armAnimation = [this](SceneObject& o) -> engine::Action& {
    auto& a = Arm<SpritePlayAnimationV2>(o);
    a.Reset();
    a.clipName = engine::StringParam(std::string("Walk"));
    return a;
  };
  const auto armRandomSprite = [this](SceneObject& o) -> engine::Action& {
    auto& a = Arm<SpriteSetIdRandom>(o);
    a.Reset();
    return a;
  };
  struct Row {
    const char* name;
    std::function<engine::Action&(SceneObject&)> arm;
  };
  for (const Row& row : {Row{"SpritePlayAnimationV2", armAnimation}, Row{"SpriteSetIdRandom", armRandomSprite}}) {
    SCOPED_TRACE(row.name);
    // Starts the count afresh, so the single warning expected below belongs to this row alone.
    log.Clear();
    SceneObject& o = Inactive("Plain");
    engine::Action& a = row.arm(o);
    // Gives the state a way out on FINISHED: if the action did finish, the machine would move to
    // Done and the state check would fail.
    M().FindState("Act")->AddTransition("FINISHED", "Done");
    Go();
    Frames(1);
    EXPECT_FALSE(a.finished);
    EXPECT_EQ(StateName(), "Act");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    // Both rows name their object "Plain", so the first is destroyed at once before the second is
    // made.
    engine::DestroyNow(o);
  }
}

TEST_F(SpriteActionsTest, PlayFrameAndMissingAnimators) {
  SceneObject& o = Inactive("Bug_1");
  SpriteAnimator& animator = Animated(o);
  auto& a = Arm<SpritePlayFrame>(o);
  a.Reset();
  a.frame = engine::IntParam(5);
  o.SetActive(true);
  Frames(1);
  // The action names no clip, only a frame, so a clip has to be playing for it to act on.
  animator.Play("Idle");
  M().SendEvent("GO");
  EXPECT_EQ(animator.CurrentFrame(), 5);
  EXPECT_TRUE(a.finished);
}

TEST_F(SpriteActionsTest, AOneSpriteCollectionAlwaysGivesIndexZero) {
  SceneObject& holder = SceneObject::CreateIn(engine::World::AssetScene(), "One", true);
  auto& one = holder.AddComponent<engine::SpriteCollectionData>();
  engine::SpriteDefinition d;
  d.name = "only";
  one.AddDefinition(d);
  SceneObject& o = Inactive("Rock_1");
  auto& sprite = o.AddComponent<engine::ToolkitSprite>();
  // Starts on sprite 31 of the big sheet, so both the collection and the id have to change for the
  // test to pass.
  sprite.SetSprite(collection, 31);
  auto& a = Arm<SpriteSetIdRandom>(o);
  a.Reset();
  a.spriteCollection = engine::ObjectParam(Ref<SceneObject>(&holder));
  // A draw near the top of the range shows up an upper bound that is one too high: 0.999 of 1
  // rounds down to 0, but 0.999 of 2 is 1.998 and gives index 1, which this collection does not
  // have.
  engine::Random::Script({0.999f});
  Go();
  EXPECT_EQ(sprite.collection.Get(), &one);
  EXPECT_EQ(sprite.spriteId, 0);
}

TEST_F(AnimationActionsTest, FadeWithIncludeChildrenNoneFadesTheChildrenToo) {
  SceneObject& o = Inactive("Ghost_1");
  auto& own = o.AddComponent<Tinted>();
  SceneObject& child = SceneObject::Create("Ghost_Tail");
  auto& tail = child.AddComponent<Tinted>();
  child.Transform().SetParent(&o.Transform());
  auto& a = Arm<TweenFadeTo>(o);
  a.Reset();
  // None is not the same as false here: the child is expected to fade along with its parent.
  a.includeChildren = engine::BoolParam::None();
  a.alpha = engine::FloatParam(0.0f);
  a.time = engine::FloatParam(0.1f);
  a.finishEvent = engine::EventRef("DONE");
  Go();
  // Six frames of 0.02 s make 0.12 s, just past the fade time of 0.1 s.
  Frames(6);
  EXPECT_FLOAT_EQ(own.colour.a, 0.0f);
  EXPECT_FLOAT_EQ(tail.colour.a, 0.0f);
  EXPECT_EQ(StateName(), "Done");
}

TEST_F(AnimationActionsTest, FadeWithoutChildrenLeavesThemAlone) {
  SceneObject& o = Inactive("Ghost_2");
  auto& own = o.AddComponent<Tinted>();
  SceneObject& child = SceneObject::Create("Ghost_Tail");
  auto& tail = child.AddComponent<Tinted>();
  child.Transform().SetParent(&o.Transform());
  auto& a = Arm<TweenFadeTo>(o);
  a.Reset();
  a.includeChildren = engine::BoolParam(false);
  // The alpha is left as Reset gives it, and the object itself is expected to end at 0.
  a.time = engine::FloatParam(0.1f);
  Go();
  Frames(6);
  EXPECT_FLOAT_EQ(own.colour.a, 0.0f);
  EXPECT_FLOAT_EQ(tail.colour.a, 1.0f);
}

// Delay 1 and time 1, frames of 0.5 s: covered through the delay, then clearing.
TEST_F(AnimationActionsTest, ScreenFadeInCoversForTheDelayThenClearsInScaledAndRealTime) {
  for (const bool real : {false, true}) {
    SCOPED_TRACE(real);
    SceneObject& o = Inactive(real ? "Fader_real" : "Fader_scaled");
    auto& a = Arm<CameraFadeInWithDelay>(o);
    a.Reset();
    a.realTime = real;
    a.finishEvent = engine::EventRef("DONE");
    Go();
    // Set once the action is running. With the scale at 0 a fade that counted scaled time would
    // stay at full cover, so the same expected values prove the real clock is used.
    if (real) engine::Time::SetTimeScale(0.0f);  // only the real clock moves
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
      Frames(1, 0.5);
      seen.push_back(CoverAlpha());
    }
    // The delay has passed after 1.5 s; the last frame finishes and draws no more.
    const std::vector<float> expected = {1.0f, 1.0f, 1.0f, 0.5f, 0.0f, -1.0f};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i;
    EXPECT_EQ(StateName(), "Done");
    // Finishing clears the flag, so the next entry waits for the delay again; leaving half way
    // keeps it set, as a later test shows.
    EXPECT_FALSE(a.delayPassed);
    // The time scale is shared engine state, so it is put back before anything else runs.
    engine::Time::SetTimeScale(1.0f);
  }
}

// A fade time of 0 clears the screen in the first frame past the delay, with no NaN between.
TEST_F(AnimationActionsTest, ScreenFadeInWithNoTimeClearsOnceTheDelayHasPassed) {
  SceneObject& o = Inactive("Fader");
  auto& a = Arm<CameraFadeInWithDelay>(o);
  a.Reset();
  a.time = engine::FloatParam(0.0f);
  a.finishEvent = engine::EventRef("DONE");
  Go();
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    Frames(1, 0.5);
    seen.push_back(CoverAlpha());
  }
  // Checked apart from the comparison below, which NaN would also fail, so that the message names
  // the cause.
  for (float alpha : seen) EXPECT_FALSE(std::isnan(alpha));
  // The delay has passed after 1.5 s: that frame draws the clear colour and finishes.
  const std::vector<float> expected = {1.0f, 1.0f, 0.0f, -1.0f, -1.0f};
  // Exact comparison will do, as 1, 0 and -1 are held exactly and no value in between is expected.
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(StateName(), "Done");
}

TEST_F(AnimationActionsTest, ScreenFadeInLeftHalfWayFadesAtOnceNextTime) {
  SceneObject& o = Inactive("Fader");
  auto& a = Arm<CameraFadeInWithDelay>(o);
  a.Reset();
  Go();
  Frames(4, 0.5);  // delay passed at 1.5 s; half cleared at 2 s
  EXPECT_NEAR(CoverAlpha(), 0.5f, 1e-4f);
  // Leaves without finishing, so the passed delay is remembered. After the next GO one frame of
  // 0.5 s out of a fade of 1 s gives alpha 0.5; a second delay would show 1 instead.
  M().SendEvent("LEAVE");
  Frames(1, 0.5);
  EXPECT_FLOAT_EQ(CoverAlpha(), -1.0f);
  M().SendEvent("GO");
  Frames(1, 0.5);
  EXPECT_NEAR(CoverAlpha(), 0.5f, 1e-4f) << "no second wait";
  // The tint is shared by everything drawn after the fade, so a colour left behind would stain
  // other drawing.
  EXPECT_EQ(engine::Gui::color, engine::Color::White()) << "the tint is put back";
}

// Plants a far tuft (which stays inert at start, so only a push moves its animator) when its
// machine hears the shake: a tuft planted then is pushed only if every machine heard the event
// before the grass was pushed.
class PlantTuft final : public engine::Action {
 public:
  // Set by the test and not owned; the graph has to outlive the tufts' use of it.
  engine::AnimatorGraph* graph = nullptr;
  std::string name;
  void OnEnter() override {
    SceneObject& o = SceneObject::Create(name);
    // Moved away before Grass is added, so the tuft is already far off when that component starts.
    o.Transform().SetPosition(engine::Vec3(0, 0, 5.0f));
    o.AddComponent<engine::StateAnimator>().SetGraph(Ref<engine::AnimatorGraph>(graph));
    o.AddComponent<Grass>();
    Finish();
  }
};

TEST_F(AnimationActionsTest, ShakeAllGrassTellsEveryMachineBeforeThePush) {
  engine::AnimatorGraph graph;
  graph.AddLayer("Base Layer");
  graph.AddState(0, engine::AnimState{"Idle", 0, 1.0f, true, 1.0f, {}});
  graph.AddState(0, engine::AnimState{"Push", 0, 1.0f, false, 1.0f, {}});
  // Two listeners are needed: with one, a push made right after the first machine heard the event
  // would go unnoticed. With two, the tuft planted by the later listener would miss that push and
  // stay in Idle.
  for (const char* name : {"Listener_A", "Listener_B"}) {
    SceneObject& o = SceneObject::Create(name);
    auto& m = o.AddComponent<engine::Machine>();
    m.AddState("Wait").AddTransition(ShakeAllGrass::EventName, "Shaken");
    auto& plant = m.AddState("Shaken").Add<PlantTuft>();
    plant.graph = &graph;
    plant.name = std::string("Tuft_") + name;
  }
  SceneObject& o = Inactive("Shaker");
  auto& a = Arm<ShakeAllGrass>(o);
  Go();
  EXPECT_TRUE(a.finished);
  // An animator takes up a new state in a later frame, so the push shows only after some frames
  // are stepped.
  Frames(2);
  for (const char* name : {"Listener_A", "Listener_B"}) {
    SceneObject* l = engine::World::FindByName(name);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Get<engine::Machine>()->ActiveStateName(), "Shaken") << name;
    SceneObject* tuft = engine::World::FindByName(std::string("Tuft_") + name);
    ASSERT_NE(tuft, nullptr);
    // The animator reports its state as a hash of the name, so the expected name is hashed the
    // same way.
    EXPECT_EQ(tuft->Get<engine::StateAnimator>()->CurrentState(0).shortNameHash,
              engine::StateAnimator::NameHash("Push"))
        << name;
  }
}

TEST_F(AnimationActionsTest, CameraPixelDimensionsWritesNothing) {
  SceneObject& o = Inactive("Cam");
  auto& a = Arm<GetCameraPixelDimensions>(o);
  a.Reset();
  // A marker value: if the action wrote a width, the 7 would be replaced, so finding it afterwards
  // shows that entry only finishes.
  a.cameraWidth = engine::FloatParam(7.0f);
  Go();
  EXPECT_TRUE(a.finished);
  EXPECT_FLOAT_EQ(a.cameraWidth.Value(), 7.0f);
}

}  // namespace
