/*
 * Checks how HUD parts move when the player hides or reduces the HUD, and how the checkpoint icon
 * plays its frames. HudGlobalHide and HudScalePositioner keep their flags in static state shared
 * by their objects, so the first fixture resets that state around each test and switches it the
 * way the options menu does. The second fixture gives the icon three start, loop and end frames
 * with readable names, and steps time so that a list of names describes the whole animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"
#include "tests/support/TestWorld.h"
#include "ui/hud/CheckpointSprite.h"
#include "ui/hud/HudGlobalHide.h"
#include "ui/hud/HudScalePositioner.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

class HudVisibilityTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    HudGlobalHide::SetIsHidden(false);
    HudGlobalHide::SetIsReduced(false);
    HudScalePositioner::SetIsReduced(false);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Static lists and flags outlive a test, so anything left in them would reach the next one.
    // The flags are written directly here, without going through the setters that place the parts.
    HudGlobalHide::_activeObjs.clear();
    HudScalePositioner::_activeObjs.clear();
    HudGlobalHide::_isHidden = HudGlobalHide::_isReduced = HudScalePositioner::_isReduced = false;
  }

  HudGlobalHide& Part(const char* name) {
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    auto& part = object.AddComponent<HudGlobalHide>();
    // Filled in before the object is activated, because a part takes its placement when it is
    // enabled. The values differ per axis, so a swap of x and y would show.
    part.reducedPos = {10.0f, 20.0f};
    part.reducedScale = {0.5f, 0.75f};
    object.SetActive(true);
    return part;
  }
  // The options menu's HUD setting: 0 normal, 1 reduced, 2 hidden.
  static void Setting(int value) {
    // The hidden flag changes first: going from 2 to 1, the parts are shown again and then take
    // their reduced placement.
    HudGlobalHide::SetIsHidden(value == 2);
    HudScalePositioner::SetIsReduced(value == 1);
    HudGlobalHide::SetIsReduced(value == 1);
  }
};

TEST_F(HudVisibilityTest, HiddenThenNormalReturnsThePartsToTheirPlace) {
  HudGlobalHide& a = Part("Health");
  HudGlobalHide& b = Part("Geo");
  Setting(2);
  for (HudGlobalHide* part : {&a, &b}) EXPECT_EQ(part->Transform().LocalPosition(), Vec3(0.0f, -200.0f, 0.0f));
  // Leaving hidden for reduced applies position and scale; z stays 0 and its scale 1, since the
  // reduced values cover x and y only.
  Setting(1);
  EXPECT_EQ(a.Transform().LocalPosition(), Vec3(10.0f, 20.0f, 0.0f));
  EXPECT_EQ(a.Transform().LocalScale(), Vec3(0.5f, 0.75f, 1.0f));
  // Sets the hidden flag alone, so both flags are now on, a mix that Setting does not produce.
  HudGlobalHide::SetIsHidden(true);
  EXPECT_EQ(a.Transform().LocalPosition(), Vec3(0.0f, -200.0f, 0.0f)) << "hidden wins over reduced";
  EXPECT_EQ(a.Transform().LocalScale(), Vec3(0.5f, 0.75f, 1.0f)) << "hiding keeps the scale";
  Setting(0);
  for (HudGlobalHide* part : {&a, &b}) {
    EXPECT_EQ(part->Transform().LocalPosition(), Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(part->Transform().LocalScale(), Vec3(1.0f, 1.0f, 1.0f));
  }
}

TEST_F(HudVisibilityTest, APartEnabledLaterTakesTheCurrentPlacement) {
  Setting(2);
  HudGlobalHide& late = Part("Late");
  EXPECT_EQ(late.Transform().LocalPosition(), Vec3(0.0f, -200.0f, 0.0f));
}

TEST_F(HudVisibilityTest, DisablingTheLastPartResetsTheHiddenFlagOnly) {
  HudGlobalHide& a = Part("A");
  HudGlobalHide& b = Part("B");
  HudGlobalHide::SetIsHidden(true);
  HudGlobalHide::SetIsReduced(true);
  // The two parts leave in different ways, one through its object and one through its component;
  // both must count as gone. With the list empty the hidden flag falls back to false, while a part
  // enabled later would still start out reduced.
  a.Object().SetActive(false);
  EXPECT_TRUE(HudGlobalHide::IsHidden()) << "one part is still enabled";
  b.SetEnabled(false);
  EXPECT_FALSE(HudGlobalHide::IsHidden());
  EXPECT_TRUE(HudGlobalHide::IsReduced());
}

TEST_F(HudVisibilityTest, PositionersFollowTheReducedFlag) {
  SceneObject& object = SceneObject::Create("Soul Orb");
  object.SetActive(false);
  auto& positioner = object.AddComponent<HudScalePositioner>();
  positioner.reducedPosition = {1.0f, 2.0f, 3.0f};
  positioner.largePosition = {4.0f, 5.0f, 6.0f};
  object.SetActive(true);
  // Enabling alone moves the object to its large position, before any setting has changed.
  EXPECT_EQ(object.Transform().LocalPosition(), Vec3(4.0f, 5.0f, 6.0f));
  Setting(1);
  EXPECT_EQ(object.Transform().LocalPosition(), Vec3(1.0f, 2.0f, 3.0f));
  Setting(0);
  EXPECT_EQ(object.Transform().LocalPosition(), Vec3(4.0f, 5.0f, 6.0f));
}

// The save icon at 60 frames a second, stepped at 1/60 s: one animation frame per engine frame.
class CheckpointSpriteTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    texture = engine::Texture::Create(8, 8);
    SceneObject& object = SceneObject::Create("Checkpoint");
    object.SetActive(false);
    image = &object.AddComponent<engine::UiImage>();
    icon = &object.AddComponent<CheckpointSprite>();
    // Matches the 1/60 s steps used below. With another rate, the expected lists would repeat or
    // skip names.
    icon->framesPerSecond = 60.0f;
    icon->startSprites = Frames3("start");
    icon->loopSprites = Frames3("loop");
    icon->endSprites = Frames3("end");
    object.SetActive(true);
    EngineTest::Frames(1, 1.0 / 60.0);
  }

  std::vector<engine::Asset<engine::Sprite>> Frames3(const char* name) {
    std::vector<engine::Asset<engine::Sprite>> list;
    for (int i = 0; i < 3; ++i) {
      list.emplace_back(engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f}));
      // The frames share one texture and differ by name alone, such as "loop1", which is what
      // Shown reports.
      list.back()->name = std::string(name) + std::to_string(i);
    }
    return list;
  }
  // The frames shown over `count` engine frames ("-" while the image is off).
  std::vector<std::string> Shown(int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      EngineTest::Frames(1, 1.0 / 60.0);
      // An enabled image without a sprite also reads "-", so the empty-loop test checks the state
      // as well.
      shown.push_back(image->Enabled() && image->sprite ? image->sprite->name : "-");
    }
    return shown;
  }

  std::shared_ptr<engine::Texture> texture;
  engine::UiImage* image = nullptr;
  CheckpointSprite* icon = nullptr;
};

TEST_F(CheckpointSpriteTest, ShowStartsAtOnceLoopsWhileShowingAndEndsAfterTheLoop) {
  EXPECT_FALSE(image->Enabled());
  icon->Show();
  EXPECT_TRUE(image->Enabled());
  EXPECT_EQ(icon->state, CheckpointSprite::States::Starting);
  EXPECT_EQ(image->sprite->name, "start0");
  // start0 was visible as soon as Show was called, so the list begins with start1. Eight frames
  // end exactly on loop2, a finished loop, which is why Hide brings end0 on the very next frame.
  EXPECT_EQ(Shown(8), (std::vector<std::string>{"start1", "start2", "loop0", "loop1", "loop2", "loop0", "loop1", "loop2"}));
  icon->Hide();
  EXPECT_EQ(Shown(6), (std::vector<std::string>{"end0", "end1", "end2", "-", "-", "-"}));
  EXPECT_EQ(icon->state, CheckpointSprite::States::NotStarted);
}

TEST_F(CheckpointSpriteTest, ShownAndHiddenWithinTheStartFramesGoesStraightToTheEnd) {
  icon->Show();
  // This frame shows start1. Hide comes before the start frames are over, so start2 still plays
  // and the loop is left out altogether.
  EngineTest::Frames(1, 1.0 / 60.0);
  icon->Hide();
  EXPECT_EQ(Shown(5), (std::vector<std::string>{"start2", "end0", "end1", "end2", "-"}));
}

TEST_F(CheckpointSpriteTest, WithoutLoopFramesItShowsNothingWhileLooping) {
  icon->loopSprites.clear();
  icon->Show();
  EXPECT_EQ(Shown(4), (std::vector<std::string>{"start1", "start2", "-", "-"}));
  EXPECT_EQ(icon->state, CheckpointSprite::States::Looping);
  // There is no loop to finish, so the end frames begin at once.
  icon->Hide();
  EXPECT_EQ(Shown(4), (std::vector<std::string>{"end0", "end1", "end2", "-"}));
}

TEST_F(CheckpointSpriteTest, AShowWhileInactiveStartsWhenEnabled) {
  icon->Object().SetActive(false);
  // The request is remembered while the object is inactive; the state moves on only when the
  // object is activated again.
  icon->Show();
  EXPECT_EQ(icon->state, CheckpointSprite::States::NotStarted);
  icon->Object().SetActive(true);
  EXPECT_EQ(icon->state, CheckpointSprite::States::Starting);
  EXPECT_TRUE(image->Enabled());
}

}  // namespace
