#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"

#include "input/HeroActions.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroFixture.h"
#include "world/platforms/ConveyorBelt.h"
#include "world/platforms/ConveyorMovementHero.h"
#include "world/platforms/ConveyorZone.h"

namespace herotest {
namespace {

using engine::InputScript;
using engine::Key;
using engine::Vec2;

// The sample hero, carrying its wall conveyor component, in the sample movement room (walls at
// x -20 and 20, the floor at y 0), driven by the keyboard: what the conveyors write must be
// what the controller applies.
class HeroConveyorTest : public SampleHeroRoomTest {
 protected:
  void SetUp() override {
    SampleHeroRoomTest::SetUp();
    if (HasFatalFailure()) return;
    HeroActions& actions = *handler->inputActions;
    actions.jump.AddBinding(engine::InputKey::Z);
    actions.left.AddBinding(engine::InputKey::LeftArrow);
    actions.right.AddBinding(engine::InputKey::RightArrow);
    data->hasWalljump = true;
    // The template's own: a second one would leave the belts' calls to the first.
    carrier = heroObject->Get<ConveyorMovementHero>();
    ASSERT_NE(carrier, nullptr) << "the sample hero template carries its wall conveyor component";
    Place({-14.0f, 0.8f});
    Run(10);
    log.Clear();
  }
  void TearDown() override {
    InputScript::ReleaseAll();
    HeroTest::TearDown();
  }

  float Y() const { return body->Position().y; }

  ConveyorMovementHero* carrier = nullptr;
};

TEST_F(HeroConveyorTest, AConveyorWallLiftsTheClingingHeroWithGravityOffUntilItLetsGo) {
  const float gravity = body->GravityScale();
  ASSERT_GT(gravity, 0.0f);
  auto& belt = engine::World::FindByName("Wall_Right")->AddComponent<ConveyorBelt>();
  belt.speed = 3.0f;
  belt.vertical = true;
  Place({19.0f, 12.0f});
  InputScript::Press(Key::RightArrow);
  int guard = 0;
  while (!hero->cState->wallSliding && guard++ < 100) Run();
  ASSERT_TRUE(hero->cState->wallSliding);
  EXPECT_TRUE(hero->cState->onConveyorV);
  Run(2);
  const float start = Y();
  Run(10);
  EXPECT_NEAR(Y() - start, 3.0f * static_cast<float>(Dt) * 10, 0.01f) << "carried up at the belt speed";
  EXPECT_FLOAT_EQ(body->GravityScale(), 0.0f);

  // Away from the wall: the contact ends, the flags go and the gravity comes back.
  InputScript::Release(Key::RightArrow);
  InputScript::Press(Key::LeftArrow);
  guard = 0;
  while (hero->cState->onConveyorV && guard++ < 50) Run();
  Run();
  EXPECT_FALSE(hero->cState->onConveyorV);
  EXPECT_FALSE(carrier->gravityOff);
  EXPECT_FLOAT_EQ(body->GravityScale(), gravity);
}

TEST_F(HeroConveyorTest, AZoneCarriesTheStandingHeroOnceItIsInPosition) {
  // Still entering the room: a zone started once the hero is in position would work at once.
  hero->isHeroInPosition = false;
  engine::SceneObject& o = engine::SceneObject::Create("Conveyor Zone");
  o.Transform().SetPosition({-10.0f, 1.0f, 0.0f});
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize({6.0f, 2.0f});
  box.SetTrigger(true);
  auto& zone = o.AddComponent<ConveyorZone>();
  zone.speed = -2.0f;
  Run();
  ASSERT_FALSE(zone.activated);
  hero->SendHeroInPosition(false);
  Place({-10.0f, 0.8f});
  Run(5);
  ASSERT_TRUE(hero->cState->inConveyorZone);
  ASSERT_TRUE(hero->cState->onGround);
  const float start = body->Position().x;
  Run(10);
  EXPECT_NEAR(body->Position().x - start, -2.0f * static_cast<float>(Dt) * 10, 1e-3f);
}

}  // namespace
}  // namespace herotest
