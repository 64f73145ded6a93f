/*
 * Checks how fade groups form a tree, multiply their alphas down to the leaves and run timed
 * fades. A leaf's total is its own alpha times that of the groups above it, and a float-event
 * probe records each value pushed to it, so tests can check both the result and the number of
 * pushes. Most tree changes are expected to take effect within the call, while a direct write to
 * the alpha field waits for a frame. The fade tests advance the clock in steps of 0.25 s and
 * collect the completion callbacks.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupFloatEvent.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupSpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using Tolvane::NestedFadeGroup;
using Tolvane::NestedFadeGroupFloatEvent;

class NestedFadeGroupTest : public testsupport::EngineTest {
 protected:
  engine::SceneObject& Child(const char* name, engine::SceneObject& parent) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.Transform().SetParent(&parent.Transform());
    return o;
  }

  // A float-event binding that records every push.
  NestedFadeGroupFloatEvent& Probe(engine::SceneObject& object) {
    auto& probe = object.AddComponent<NestedFadeGroupFloatEvent>();
    // The listener is attached after the component is added, so pushes made during AddComponent
    // are not recorded. All probes of a test write to the same list.
    probe.onAlphaChanged.AddListener([this](float a) { pushes.push_back(a); });
    return probe;
  }

  std::vector<float> pushes;
};

TEST_F(NestedFadeGroupTest, ThreeLevelTreeMultipliesAlphas) {
  engine::SceneObject& top = engine::SceneObject::Create("B");
  engine::SceneObject& middle = Child("A", top);
  engine::SceneObject& leaf = Child("S", middle);
  auto& sprite = leaf.AddComponent<engine::SpriteDraw>();
  auto& groupB = top.AddComponent<NestedFadeGroup>();
  auto& groupA = middle.AddComponent<NestedFadeGroup>();
  // The upper group bound the sprite when it was enabled.
  auto* binding = leaf.Get<Tolvane::NestedFadeGroupSpriteRenderer>();
  ASSERT_NE(binding, nullptr);
  // The sprite was first bound under the top group. Adding the middle group has to take the
  // binding over and place itself between the two.
  EXPECT_EQ(binding->ParentGroup(), &groupA);
  EXPECT_EQ(groupA.ParentGroup(), &groupB);

  groupA.SetAlphaSelf(0.5f);
  // The sprite shows 0.5 x 0.4 = 0.2. With the top back at 1 it returns to 0.5, and the binding's
  // own 0.5 then makes 0.25, so no factor is lost when another changes.
  groupB.SetAlphaSelf(0.4f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.2f);
  groupB.SetAlphaSelf(1.0f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
  binding->SetAlphaSelf(0.5f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.25f);
  Frames(3);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.25f);
}

TEST_F(NestedFadeGroupTest, ExcludedComponentIgnoresGroupsAbove) {
  engine::SceneObject& top = engine::SceneObject::Create("Top");
  top.AddComponent<NestedFadeGroup>().SetAlphaSelf(0.5f);
  engine::SceneObject& leaf = Child("Leaf", top);
  // The probe is inactive while exclude is set, so it is already excluded when it first looks for
  // a parent. Its total is 0.8, where 0.8 x 0.5 = 0.4 would mean the group above still counted.
  leaf.SetActive(false);
  auto& probe = Probe(leaf);
  probe.exclude = true;
  probe.alpha = 0.8f;
  leaf.SetActive(true);
  EXPECT_EQ(probe.ParentGroup(), nullptr);
  EXPECT_FLOAT_EQ(probe.AlphaTotal(), 0.8f);
  ASSERT_FALSE(pushes.empty());
  EXPECT_FLOAT_EQ(pushes.back(), 0.8f);
}

TEST_F(NestedFadeGroupTest, DisablingMiddleGroupHandsChildrenUpAndBack) {
  engine::SceneObject& top = engine::SceneObject::Create("Top");
  engine::SceneObject& middle = Child("Middle", top);
  engine::SceneObject& leaf = Child("Leaf", middle);
  auto& upper = top.AddComponent<NestedFadeGroup>();
  auto& lower = middle.AddComponent<NestedFadeGroup>();
  auto& probe = Probe(leaf);
  upper.SetAlphaSelf(0.5f);
  lower.SetAlphaSelf(0.25f);
  EXPECT_FLOAT_EQ(probe.AlphaTotal(), 0.125f);

  // Disabling the component takes its factor out: the probe moves up to the top group and goes
  // from 0.5 x 0.25 = 0.125 to 0.5. Enabling it again must win the probe back, both without a
  // frame in between.
  lower.SetEnabled(false);
  EXPECT_EQ(probe.ParentGroup(), &upper);
  EXPECT_FLOAT_EQ(probe.AlphaTotal(), 0.5f);
  EXPECT_FLOAT_EQ(pushes.back(), 0.5f);

  lower.SetEnabled(true);
  EXPECT_EQ(probe.ParentGroup(), &lower);
  EXPECT_FLOAT_EQ(probe.AlphaTotal(), 0.125f);
  EXPECT_FLOAT_EQ(pushes.back(), 0.125f);
}

TEST_F(NestedFadeGroupTest, DeactivatingMiddleObjectKeepsChildren) {
  engine::SceneObject& top = engine::SceneObject::Create("Top");
  engine::SceneObject& middle = Child("Middle", top);
  engine::SceneObject& leaf = Child("Leaf", middle);
  top.AddComponent<NestedFadeGroup>().SetAlphaSelf(0.5f);
  auto& lower = middle.AddComponent<NestedFadeGroup>();
  lower.SetAlphaSelf(0.25f);
  auto& probe = Probe(leaf);
  // Deactivating the object differs from disabling the group component: the probe stays attached
  // to the lower group, so nothing has to be rebuilt on activation.
  middle.SetActive(false);
  EXPECT_EQ(probe.ParentGroup(), &lower);
  middle.SetActive(true);
  EXPECT_EQ(probe.ParentGroup(), &lower);
  EXPECT_FLOAT_EQ(probe.AlphaTotal(), 0.125f);
}

TEST_F(NestedFadeGroupTest, MovingUnderAnotherGroupReparents) {
  engine::SceneObject& first = engine::SceneObject::Create("First");
  engine::SceneObject& second = engine::SceneObject::Create("Second");
  first.AddComponent<NestedFadeGroup>().SetAlphaSelf(0.5f);
  auto& other = second.AddComponent<NestedFadeGroup>();
  other.SetAlphaSelf(0.75f);
  engine::SceneObject& leaf = Child("Leaf", first);
  auto& probe = Probe(leaf);
  EXPECT_FLOAT_EQ(probe.AlphaTotal(), 0.5f);
  // The move alone must trigger the change of parent; no frame runs and no alpha is set before the
  // checks.
  leaf.Transform().SetParent(&second.Transform());
  EXPECT_EQ(probe.ParentGroup(), &other);
  EXPECT_FLOAT_EQ(probe.AlphaTotal(), 0.75f);
}

TEST_F(NestedFadeGroupTest, ADisabledGroupBindsANewChild) {
  engine::SceneObject& top = engine::SceneObject::Create("Top");
  engine::SceneObject& middle = Child("Middle", top);
  auto& upper = top.AddComponent<NestedFadeGroup>();
  auto& lower = middle.AddComponent<NestedFadeGroup>();
  ASSERT_EQ(lower.ParentGroup(), &upper);
  lower.SetEnabled(false);
  engine::SceneObject& leaf = engine::SceneObject::Create("Leaf");
  // The sprite is added while the leaf is still outside the tree, so it is the move under the
  // disabled group's object that must create the binding.
  leaf.AddComponent<engine::SpriteDraw>();
  leaf.Transform().SetParent(&middle.Transform());
  EXPECT_NE(leaf.Get<Tolvane::NestedFadeGroupSpriteRenderer>(), nullptr);
}

TEST_F(NestedFadeGroupTest, PushesOnlyWhenTheTotalChanges) {
  engine::SceneObject& top = engine::SceneObject::Create("Top");
  auto& group = top.AddComponent<NestedFadeGroup>();
  auto& probe = Probe(Child("Leaf", top));
  group.SetAlphaSelf(0.5f);
  Frames(2);
  // The baseline is taken after two frames, once the pushes from setting up have stopped. Later
  // checks compare against this count and not against a fixed number.
  const size_t settled = pushes.size();
  EXPECT_FLOAT_EQ(pushes.back(), 0.5f);

  Frames(5);
  // Both calls set the value already held, so neither may add a push.
  group.SetAlphaSelf(0.5f);
  probe.SetAlphaSelf(1.0f);
  EXPECT_EQ(pushes.size(), settled);

  // A direct write of the field within 0.0001 is not picked up; a larger one is, after the frame.
  group.alpha = 0.50005f;
  Frames(1);
  EXPECT_EQ(pushes.size(), settled);
  group.alpha = 0.75f;
  // The field was written without the setter, so nothing has noticed it yet; the comparison after
  // the next frame finds it and makes exactly one push.
  EXPECT_EQ(pushes.size(), settled);
  Frames(1);
  ASSERT_EQ(pushes.size(), settled + 1);
  EXPECT_FLOAT_EQ(pushes.back(), 0.75f);
}

// Adds a group with one probe below it and a list of callback results, in which true stands for a
// completed fade and false for an interrupted one.
class NestedFadeGroupFadeTest : public NestedFadeGroupTest {
 protected:
  void SetUp() override {
    NestedFadeGroupTest::SetUp();
    engine::SceneObject& top = engine::SceneObject::Create("Top");
    group = &top.AddComponent<NestedFadeGroup>();
    probe = &Probe(Child("Leaf", top));
  }
  NestedFadeGroup* group = nullptr;
  NestedFadeGroupFloatEvent* probe = nullptr;
  std::vector<bool> results;
  NestedFadeGroup::FadeCallback Record() {
    return [this](bool done) { results.push_back(done); };
  }
};

TEST_F(NestedFadeGroupFadeTest, LinearFadeRunsToTheEndAndReportsTrue) {
  // FadeTo returns the time the fade will take and leaves the alpha alone until the next frame.
  EXPECT_FLOAT_EQ(group->FadeTo(0.0f, 1.0f, std::nullopt, false, Record()), 1.0f);
  EXPECT_FLOAT_EQ(probe->AlphaTotal(), 1.0f);
  const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f};
  for (float e : expected) {
    SCOPED_TRACE(e);
    // The list must still be empty before each step, including the last, so the callback can only
    // come with the frame that reaches 0.
    EXPECT_TRUE(results.empty());
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(probe->AlphaTotal(), e);
  }
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(NestedFadeGroupFadeTest, SecondFadeInterruptsTheFirst) {
  group->FadeTo(0.0f, 1.0f, std::nullopt, false, Record());
  Frames(1, 0.25);
  std::vector<bool> second;
  // The new fade starts from the 0.75 reached so far, not from the old start or target. The first
  // callback gets false inside this call, and must not be called a second time later.
  group->FadeTo(1.0f, 0.5f, std::nullopt, false, [&second](bool done) { second.push_back(done); });
  EXPECT_EQ(results, std::vector<bool>{false});
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(group->AlphaSelf(), 0.875f);  // halfway from 0.75 to 1
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(group->AlphaSelf(), 1.0f);
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(NestedFadeGroupFadeTest, ImmediateCasesAnswerZeroAndReportTrue) {
  EXPECT_FLOAT_EQ(group->FadeTo(0.3f, 0.0f, std::nullopt, false, Record()), 0.0f);
  EXPECT_FLOAT_EQ(probe->AlphaTotal(), 0.3f);
  // The alpha is already 0.3, so there is nothing to fade: the answer is 0 and the callback fires
  // without waiting 2 s.
  EXPECT_FLOAT_EQ(group->FadeTo(0.3f, 2.0f, std::nullopt, false, Record()), 0.0f);
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  // An inactive object cannot play the fade over time, so the target is applied at once and the
  // callback still comes.
  group->Object().SetActive(false);
  EXPECT_FLOAT_EQ(group->FadeTo(0.6f, 2.0f, std::nullopt, false, Record()), 0.0f);
  EXPECT_FLOAT_EQ(group->AlphaSelf(), 0.6f);
  EXPECT_EQ(results.size(), 3u);
}

TEST_F(NestedFadeGroupFadeTest, CurveShapesTheFade) {
  // The curve holds 0 until halfway, then rises to 1.
  engine::Curve curve = engine::Curve::Linear(0.5f, 0.0f, 1.0f, 1.0f);
  // The curve gives the progress from start to target, not the alpha. At 0.5 s it is 0 and the
  // alpha is still 1; at 1 s it is 1 and the alpha has reached 0.
  group->FadeTo(0.0f, 1.0f, curve, false, Record());
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(group->AlphaSelf(), 1.0f);
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(group->AlphaSelf(), 0.0f);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(NestedFadeGroupFadeTest, RealtimeFadeRunsWhileGameClockIsStopped) {
  engine::Time::SetTimeScale(0.0f);
  group->FadeTo(0.0f, 1.0f, std::nullopt, true, Record());
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(group->AlphaSelf(), 0.5f);

  // This fade follows the game clock, which stands still, so the alpha stays at 0.5 after four
  // frames. The single false comes from the realtime fade it interrupted; its own callback has not
  // been called.
  group->FadeTo(1.0f, 1.0f, std::nullopt, false, Record());
  Frames(4, 0.25);
  EXPECT_FLOAT_EQ(group->AlphaSelf(), 0.5f);
  EXPECT_EQ(results, std::vector<bool>{false});
  // The scale is set through a static call and not on the group, so it is put back before the test
  // ends.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
