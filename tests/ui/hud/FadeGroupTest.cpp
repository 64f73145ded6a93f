/*
 * Checks two kinds of fade: a FadeGroup that drives the sprites, labels and nested groups listed
 * in it, and MaskerBlackout, which fades the enabled blackouts together while at least one mask is
 * inside. FadeGroup calls set up a fade that later frames carry out, and its state tells which one
 * runs: 0 for none, 1 for up, 2 for down. MaskerBlackout works through static calls that share one
 * set of masks, and takes its first step inside the call. Both are stepped in frames of 0.02 s, so
 * expected alphas are elapsed time divided by fade time.
 */
#include "ui/hud/FadeGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextSubMesh.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupSpriteRenderer.h"
#include "tests/support/TestWorld.h"
#include "ui/hud/FadeGroupDown.h"
#include "ui/hud/FadeGroupUp.h"
#include "ui/hud/MaskerBlackout.h"

namespace {

using engine::SceneObject;

constexpr float Tolerance = 1e-4f;

// A prompt: two sprites, a label with a fallback part under it, and a nested group, faded by
// one FadeGroup. Frames are 0.02 s.
class FadeGroupTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject& prompt = SceneObject::Create("Prompt");
    // The prompt stays inactive until Show, so a test can still change times and flags before the
    // group is enabled.
    prompt.SetActive(false);
    group_ = &prompt.AddComponent<FadeGroup>();
    for (const char* name : {"Button", "Backing"}) {
      SceneObject& object = SceneObject::Create(name);
      object.Transform().SetParent(&prompt.Transform(), false);
      sprites_.push_back(&object.AddComponent<engine::SpriteDraw>());
      // Three different colour channels make it visible if a fade writes more than the alpha.
      sprites_.back()->color = engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
      group_->spriteRenderers.emplace_back(sprites_.back());
    }
    SceneObject& label = SceneObject::Create("Label");
    label.Transform().SetParent(&prompt.Transform(), false);
    text_ = &label.AddComponent<engine::TextLabel>();
    SceneObject& part = SceneObject::Create("Fallback");
    part.Transform().SetParent(&label.Transform(), false);
    // The fallback part is not listed in the group. It has to be switched on and off by way of the
    // label it sits under.
    part_ = &part.AddComponent<engine::TextSubMesh>();
    group_->texts.emplace_back(text_);
    // An empty entry in the list: each fade has to step over it.
    group_->texts.emplace_back(nullptr);
    SceneObject& nested = SceneObject::Create("Nested");
    nested.Transform().SetParent(&prompt.Transform(), false);
    nested.AddComponent<engine::SpriteDraw>();
    nested_ = &nested.AddComponent<Tolvane::NestedFadeGroupSpriteRenderer>();
    group_->nestedFadeGroupBases.emplace_back(nested_);
  }

  void Show() {
    group_->Object().SetActive(true);
    Frames(1);
  }
  // Compares the listed renderers with one expected alpha. The label's fallback part is left out;
  // it is checked by its enabled flag in the two helpers below.
  void ExpectAlpha(float alpha, const std::string& when) {
    for (const engine::SpriteDraw* sprite : sprites_) EXPECT_NEAR(sprite->color.a, alpha, Tolerance) << when;
    EXPECT_NEAR(text_->color.a, alpha, Tolerance) << when;
    EXPECT_NEAR(nested_->AlphaSelf(), alpha, Tolerance) << when;
  }
  bool RenderersOn() const {
    return sprites_[0]->Enabled() && sprites_[1]->Enabled() && text_->Enabled() && part_->Enabled();
  }
  // Written out rather than as the opposite of RenderersOn: if some renderers are on and others
  // off, both helpers answer false.
  bool RenderersOff() const {
    return !sprites_[0]->Enabled() && !sprites_[1]->Enabled() && !text_->Enabled() && !part_->Enabled();
  }

  FadeGroup* group_ = nullptr;
  std::vector<engine::SpriteDraw*> sprites_;
  engine::TextLabel* text_ = nullptr;
  engine::TextSubMesh* part_ = nullptr;
  Tolvane::NestedFadeGroupBase* nested_ = nullptr;
};

TEST_F(FadeGroupTest, FadeUpRisesOverTheFadeInTimeAndKeepsColours) {
  Show();
  group_->FadeUp();
  for (const engine::SpriteDraw* sprite : sprites_) EXPECT_EQ(sprite->color.a, 0.0f);
  EXPECT_EQ(text_->color.a, 0.0f);
  // FadeUp sets sprites and labels to 0 inside the call, while a nested group keeps its alpha of 1
  // until the first frame of the fade writes it.
  EXPECT_EQ(nested_->AlphaSelf(), 1.0f) << "nested groups follow from the first frame";
  EXPECT_TRUE(RenderersOn());
  // Five frames are 0.1 s of the 0.2 s fade-in, so alpha is 0.5. Six more make 0.22 s, and the
  // timer is held at 0.2 rather than running over.
  Frames(5);
  ExpectAlpha(0.5f, "half way");
  EXPECT_FLOAT_EQ(sprites_[0]->color.g, 0.25f);
  Frames(6);
  ExpectAlpha(1.0f, "done");
  EXPECT_EQ(group_->state, 0);
  EXPECT_FLOAT_EQ(group_->timer, 0.2f);
}

// FadeDown does not continue from the current alpha of 0.2 (0.04 s of 0.2 s). It starts at 1, so
// one frame gives 1 - 0.02 / 0.4 = 0.95 and ten frames give 0.5.
TEST_F(FadeGroupTest, FadeDownDuringAFadeUpStartsFromFullOverTheWholeTime) {
  group_->fadeOutTime = 0.4f;
  Show();
  group_->FadeUp();
  Frames(2);
  ExpectAlpha(0.2f, "part way up");
  group_->FadeDown();
  Frames(1);
  ExpectAlpha(0.95f, "one frame down from full");
  Frames(9);
  ExpectAlpha(0.5f, "half the fade-out time");
}

TEST_F(FadeGroupTest, AFinishedFadeDownToZeroSwitchesTheRenderersOff) {
  Show();
  group_->FadeUp();
  Frames(11);
  group_->FadeDown();
  // Nine frames are 0.18 s, just short of the end; two more pass it. The renderers go off when the
  // fade finishes, not when it starts.
  Frames(9);
  EXPECT_TRUE(RenderersOn()) << "still fading";
  Frames(2);
  EXPECT_TRUE(RenderersOff());
  EXPECT_EQ(text_->color.a, 0.0f);
  EXPECT_EQ(nested_->AlphaSelf(), 0.0f);
  EXPECT_EQ(group_->state, 0);
}

// Renderers are switched off after a fade down to zero. With downAlpha at 0.3 the prompt is meant
// to stay visible, so they stay on.
TEST_F(FadeGroupTest, AFadeDownToAnAlphaAboveZeroLeavesTheRenderersOn) {
  group_->downAlpha = 0.3f;
  Show();
  group_->FadeUp();
  Frames(11);
  group_->FadeDownFast();
  Frames(11);
  ExpectAlpha(0.3f, "at the down alpha");
  EXPECT_TRUE(RenderersOn());
}

TEST_F(FadeGroupTest, ARealTimeGroupFadesWhileTheGameClockIsStopped) {
  group_->isRealtime = true;
  Show();
  engine::Time::SetTimeScale(0.0f);
  group_->FadeUp();
  Frames(5);
  ExpectAlpha(0.5f, "real time");

  // Changing the flag in mid-fade takes effect on the next frame: the fade now counts game time,
  // which is stopped, so alpha stays at 0.5.
  group_->isRealtime = false;
  Frames(5);
  ExpectAlpha(0.5f, "game time stands still");
  // The time scale is global, so it is set back for whatever runs next.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(FadeGroupTest, FadeTimesOfZeroEndTheFadeOnItsFirstFrame) {
  group_->fadeInTime = 0.0f;
  group_->fadeOutTimeFast = 0.0f;
  Show();
  // The hardest case: no fade time and no frame time. Progress worked out as elapsed over duration
  // would be 0 / 0, so the fade has to end without relying on that division.
  engine::Time::SetTimeScale(0.0f);  // frames of no game time
  group_->FadeUp();
  Frames(1);
  ExpectAlpha(1.0f, "up at once");
  EXPECT_EQ(group_->state, 0);
  group_->FadeDownFast();
  Frames(1);
  EXPECT_TRUE(RenderersOff());
  EXPECT_EQ(group_->state, 0);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(FadeGroupTest, DisableRenderersOnEnableHidesTheGroupEachTimeItIsShown) {
  group_->disableRenderersOnEnable = true;
  Show();
  EXPECT_TRUE(RenderersOff());
  group_->FadeUp();
  EXPECT_TRUE(RenderersOn());
  // Hiding and showing the object enables the group again, and that switches off the renderers
  // FadeUp had turned on.
  group_->Object().SetActive(false);
  group_->Object().SetActive(true);
  EXPECT_TRUE(RenderersOff());
}

TEST_F(FadeGroupTest, TheActionsFadeTheTargetsGroup) {
  Show();
  SceneObject& owner = SceneObject::Create("Prompt Control");
  // The machine's object is inactive until its states, transitions and actions are complete, so it
  // cannot start half built.
  owner.SetActive(false);
  auto& machine = owner.AddComponent<engine::Machine>();
  machine.Variables().Add("Fast", engine::VarType::Bool);
  engine::State& idle = machine.AddState("Idle");
  idle.AddTransition("UP", "Up");
  idle.AddTransition("DOWN", "Down");
  auto& up = machine.AddState("Up").Add<FadeGroupUp>();
  up.target = engine::OwnerObject::Given(&group_->Object());
  // The state is looked up again because up refers to the action added to it, not to the state.
  machine.FindState("Up")->AddTransition("DOWN", "Down");
  auto& down = machine.AddState("Down").Add<FadeGroupDown>();
  down.target = engine::OwnerObject::Given(&group_->Object());
  // Bound to the variable rather than to a fixed value: "Fast" is set to true after the machine
  // has started, and the action reads it when its state is entered.
  down.fast = engine::BoolParam::FromVariable("Fast");
  // Set apart from the normal fade-out time, so the duration checked at the end tells which of the
  // two was used.
  group_->fadeOutTimeFast = 0.1f;
  owner.SetActive(true);
  Frames(1);

  machine.SendEvent("UP");
  EXPECT_EQ(group_->state, 1);
  // The action starts the fade and finishes within SendEvent; it does not wait for the fade to
  // end.
  EXPECT_TRUE(up.finished);
  machine.Variables().SetBool("Fast", true);
  machine.SendEvent("DOWN");
  EXPECT_EQ(group_->state, 2);
  EXPECT_FLOAT_EQ(group_->currentFadeOutDuration, 0.1f);
}

// Blackout sprites and mask objects; fades count game time in frames of 0.02 s.
class MaskerBlackoutTest : public testsupport::EngineTest {
 protected:
  engine::SpriteDraw& Blackout(const char* name) {
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    auto& sprite = object.AddComponent<engine::SpriteDraw>();
    sprite.color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    // The sprite starts disabled and transparent, so finding it enabled afterwards shows that
    // enabling the blackout did it. The sprite has to be assigned before the object is activated
    // for that to work.
    sprite.SetEnabled(false);
    object.AddComponent<MaskerBlackout>().spriteRenderer = &sprite;
    object.SetActive(true);
    return sprite;
  }
};

TEST_F(MaskerBlackoutTest, TheFirstMaskInFadesEveryBlackoutInAndTheLastOutFadesThemOut) {
  engine::SpriteDraw& a = Blackout("Blackout_A");
  engine::SpriteDraw& b = Blackout("Blackout_B");
  EXPECT_TRUE(a.Enabled()) << "enabling a blackout shows its sprite";
  SceneObject& room1 = SceneObject::Create("Mask_1");
  SceneObject& room2 = SceneObject::Create("Mask_2");
  Frames(1);

  // The step inside the call is one frame's worth: 0.02 / 0.1 = 0.2. The return value tells
  // whether this mask started a fade, which the first one inside does.
  EXPECT_TRUE(MaskerBlackout::AddInside(&room1, 0.1f));
  EXPECT_TRUE(MaskerBlackout::IsAnyFading());
  EXPECT_NEAR(a.color.a, 0.2f, Tolerance) << "the first step runs in the call";
  EXPECT_FALSE(MaskerBlackout::AddInside(&room1, 0.1f)) << "the same mask twice";
  EXPECT_FALSE(MaskerBlackout::AddInside(&room2, 0.1f)) << "a second mask changes nothing";
  Frames(5);
  EXPECT_EQ(a.color.a, 1.0f);
  EXPECT_EQ(b.color.a, 1.0f);
  EXPECT_FALSE(MaskerBlackout::IsAnyFading());

  // With room2 still inside, the blackouts stay at full alpha and no fade starts.
  EXPECT_FALSE(MaskerBlackout::RemoveInside(&room1, 0.1f)) << "leaving one of two";
  Frames(2);
  EXPECT_EQ(a.color.a, 1.0f);
  // room1 was added twice but is gone after one removal, so masks are kept as a set and not
  // counted.
  EXPECT_FALSE(MaskerBlackout::RemoveInside(&room1, 0.1f)) << "a mask that is not inside";
  EXPECT_TRUE(MaskerBlackout::RemoveInside(&room2, 0.1f));
  // The call itself takes alpha from 1 to 0.8, and two frames bring it to 0.4. The last three
  // frames reach 0, where it is held.
  Frames(2);
  EXPECT_NEAR(b.color.a, 0.4f, Tolerance);
  Frames(3);
  EXPECT_EQ(b.color.a, 0.0f);
}

TEST_F(MaskerBlackoutTest, SetMaskFadeStopsRunningFadesAndAZeroTimeSetsAtOnce) {
  engine::SpriteDraw& a = Blackout("Blackout_A");
  SceneObject& room = SceneObject::Create("Mask_1");
  MaskerBlackout::AddInside(&room, 1.0f);
  Frames(2);
  MaskerBlackout::SetMaskFade(0.5f);
  EXPECT_FALSE(MaskerBlackout::IsAnyFading());
  // A fade that was still running would overwrite the 0.5 during these frames.
  Frames(3);
  EXPECT_EQ(a.color.a, 0.5f);

  // SetMaskFade changed the alpha but not which masks are inside: the room is still registered, so
  // its removal is the last one and returns true.
  EXPECT_TRUE(MaskerBlackout::RemoveInside(&room, 0.0f));
  EXPECT_EQ(a.color.a, 0.0f);
  EXPECT_FALSE(MaskerBlackout::IsAnyFading());
}

TEST_F(MaskerBlackoutTest, ADisabledBlackoutIsLeftOut) {
  engine::SpriteDraw& a = Blackout("Blackout_A");
  engine::SpriteDraw& b = Blackout("Blackout_B");
  // Switched off after it was set up, so this blackout has to drop out of the shared group again.
  // It keeps its alpha of 0 while the other goes to 1 at once.
  b.Object().SetActive(false);
  SceneObject& room = SceneObject::Create("Mask_1");
  MaskerBlackout::AddInside(&room, 0.0f);
  EXPECT_EQ(a.color.a, 1.0f);
  EXPECT_EQ(b.color.a, 0.0f);
}

}  // namespace
