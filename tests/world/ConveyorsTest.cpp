/*
 * Puts belts, conveyor zones and speed zones against a hero, loose bodies and a drop crystal, and
 * checks flags, speeds, gravity scale and positions as frames pass. Belt tests hand contact
 * callbacks straight to the belt, most zone tests do the same with trigger callbacks, and the
 * speed zone test moves the hero so that the physics sends them. Vertical carrying runs through
 * ConveyorMovementHero, while horizontal carrying is left to the controller as a flag and a speed.
 * Hero() has to run before Body(), HeroShape() or `carrier` is used, because they rely on the hero
 * it builds.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"

#include "hero/HeroController.h"
#include "tests/world/PlatformsTestKit.h"
#include "world/platforms/ConveyorBelt.h"
#include "world/platforms/ConveyorMovement.h"
#include "world/platforms/ConveyorMovementHero.h"
#include "world/platforms/ConveyorSpeedZone.h"
#include "world/platforms/ConveyorZone.h"
#include "world/props/DropCrystal.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Seconds per frame. It has to match the step that Step1 advances by, since the distance checks
// multiply it by speed and frame count.
constexpr float Dt = 0.02f;
constexpr int HeroLayer = 9;

// Belts and zones with the carried objects. The hero's own steps are switched off, so the
// clinging and dashing flags stay as a test sets them and its velocity changes only by what
// the conveyor writes; its gravity scale of 1 under a zero world gravity shows whether the
// conveyor holds its gravity off.
class ConveyorsTest : public worldtest::PlatformsTest {
 protected:
  void SetUp() override {
    PlatformsTest::SetUp();
    engine::Physics2D::SetGravity({0.0f, 0.0f});
  }

  // Builds the hero at y = 20, far from the conveyors at x = -30, so that no real contact mixes
  // with the ones a test sends. The controller is switched off before the first step, so not even
  // one frame of its own movement runs.
  HeroController& Hero() {
    HeroController& h = MakeHero(Vec3(0, 20, 0));
    h.Object().SetLayer(HeroLayer);
    h.Object().AddComponent<engine::BoxShape>().SetSize({1, 1});
    carrier = &h.Object().AddComponent<ConveyorMovementHero>();
    Body().SetGravityScale(1.0f);
    h.SetEnabled(false);
    Step1();
    return h;
  }
  engine::Body2D& Body() const { return *hero->Object().Get<engine::Body2D>(); }
  engine::Shape2D& HeroShape() const { return *hero->Object().Get<engine::Shape2D>(); }

  // Speed and direction are written before the object is switched on and stepped, so the component
  // already has them when it starts. Each call uses the same place, so a test that builds several
  // conveyors destroys the previous one first.
  template <class T>
  T& Conveyor(float speed, bool vertical, bool trigger = false) {
    SceneObject& o = Platform(trigger ? "Zone" : "Belt", Vec2(-30, 0), Vec2(4, 1));
    o.Get<engine::Shape2D>()->SetTrigger(trigger);
    T& conveyor = o.AddComponent<T>();
    conveyor.speed = speed;
    // The assignment is dropped at compile time for ConveyorSpeedZone, so that type needs no
    // `vertical` member; a plain `if` would still have to compile it. The argument is ignored for
    // that type.
    if constexpr (!std::is_same_v<T, ConveyorSpeedZone>) conveyor.vertical = vertical;
    o.SetActive(true);
    Step1();
    return conveyor;
  }
  // Calls the belt's callback directly with a made-up contact, so the two shapes need not overlap
  // and no frame passes before the result can be checked.
  static void Touch(ConveyorBelt& belt, engine::Shape2D& other) {
    belt.OnContactBegin(ContactBy(*belt.Object().Get<engine::Shape2D>(), other, Vec2(0, -1)));
  }
  static void LetGo(ConveyorBelt& belt, engine::Shape2D& other) {
    belt.OnContactEnd(ContactBy(*belt.Object().Get<engine::Shape2D>(), other, Vec2(0, -1)));
  }

  // Null until Hero() runs; a later Hero() call points it at the newer hero's component.
  ConveyorMovementHero* carrier = nullptr;
};

// The contact sets the flags at once, but velocity and gravity change in later frames and only
// while the hero clings. So y stays at -3 for three frames, then becomes 4 one step after
// wallSliding is raised.
TEST_F(ConveyorsTest, AVerticalBeltCarriesTheHeroOnlyWhileItClings) {
  Hero();
  ConveyorBelt& belt = Conveyor<ConveyorBelt>(4.0f, true);
  Body().SetVelocity({1.5f, -3.0f});
  Touch(belt, HeroShape());
  EXPECT_TRUE(hero->cState->onConveyorV);
  EXPECT_FALSE(hero->cState->onConveyor);
  EXPECT_TRUE(carrier->onConveyor);
  Step1(3);
  EXPECT_FLOAT_EQ(Body().Velocity().y, -3.0f) << "not clinging: the belt does not carry";
  EXPECT_FLOAT_EQ(Body().GravityScale(), 1.0f);

  hero->cState->wallSliding = true;
  Step1();
  EXPECT_FLOAT_EQ(Body().Velocity().y, 4.0f);
  EXPECT_FLOAT_EQ(Body().Velocity().x, 1.5f) << "the sideways speed is the hero's own";
  EXPECT_FLOAT_EQ(Body().GravityScale(), 0.0f);
  EXPECT_TRUE(carrier->gravityOff);
  // Read after the step that set the velocity, so the next five frames cover 4 * 0.02 * 5 = 0.4
  // units.
  const float y = hero->Transform().Position().y;
  Step1(5);
  EXPECT_NEAR(hero->Transform().Position().y - y, 4.0f * Dt * 5, 1e-3f);

  // Letting go of the wall gives the gravity back at the next frame.
  hero->cState->wallSliding = false;
  Step1();
  EXPECT_FLOAT_EQ(Body().GravityScale(), 1.0f);
  EXPECT_FALSE(carrier->gravityOff);

  LetGo(belt, HeroShape());
  EXPECT_FALSE(hero->cState->onConveyorV);
  EXPECT_FALSE(carrier->onConveyor);
}

// A wall charge counts as clinging too, but it also wipes the sideways speed: x goes from 6 to 0,
// where wall sliding kept its 1.5. The belt speed replaces y instead of adding to it, so 1 becomes
// -2 and not -1.
TEST_F(ConveyorsTest, AWallChargeIsHeldStillBeforeTheBeltMovesIt) {
  Hero();
  ConveyorBelt& belt = Conveyor<ConveyorBelt>(-2.0f, true);
  Touch(belt, HeroShape());
  hero->cState->superDashOnWall = true;
  Body().SetVelocity({6.0f, 1.0f});
  Step1();
  EXPECT_FLOAT_EQ(Body().Velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(Body().Velocity().y, -2.0f);
  EXPECT_FLOAT_EQ(Body().GravityScale(), 0.0f);
}

// gravityOff is the carrier's note that it took the gravity away and has to give it back. A super
// dash puts off giving it back, and the end of contact during the dash drops the note without
// touching the scale.
TEST_F(ConveyorsTest, LettingGoDuringASuperDashLeavesTheDashGravityButForgetsTheHold) {
  Hero();
  ConveyorBelt& belt = Conveyor<ConveyorBelt>(4.0f, true);
  Touch(belt, HeroShape());
  hero->cState->wallSliding = true;
  Step1();
  ASSERT_TRUE(carrier->gravityOff);
  // Both flags change before the next step. A frame with neither raised would count as letting go
  // of the wall and put the scale back to 1.
  hero->cState->wallSliding = false;
  hero->cState->superDashing = true;
  Step1(2);
  EXPECT_FLOAT_EQ(Body().GravityScale(), 0.0f) << "the dash keeps its gravity while carried";
  EXPECT_TRUE(carrier->gravityOff);

  LetGo(belt, HeroShape());
  EXPECT_FLOAT_EQ(Body().GravityScale(), 0.0f);
  EXPECT_FALSE(carrier->gravityOff);
  hero->cState->superDashing = false;
  Step1(2);
  EXPECT_FLOAT_EQ(Body().GravityScale(), 0.0f) << "off the belt the carrier no longer answers for the gravity";
}

// A horizontal belt stores its speed on the controller and leaves the carrier alone. The speed
// outlives the contact, so a non-zero conveyorSpeed does not mean that the hero is on a belt; the
// flag tells that.
TEST_F(ConveyorsTest, LeavingAHorizontalBeltClearsBothFlagsAndKeepsTheSpeed) {
  Hero();
  ConveyorBelt& belt = Conveyor<ConveyorBelt>(-3.5f, false);
  Touch(belt, HeroShape());
  EXPECT_TRUE(hero->cState->onConveyor);
  EXPECT_FLOAT_EQ(hero->conveyorSpeed, -3.5f);
  EXPECT_FALSE(carrier->onConveyor) << "horizontal carrying is the controller's";
  // Raised by hand, since a horizontal belt does not set it: the end of contact has to clear both
  // flags whatever the belt's direction.
  hero->cState->onConveyorV = true;
  LetGo(belt, HeroShape());
  EXPECT_FALSE(hero->cState->onConveyor);
  EXPECT_FALSE(hero->cState->onConveyorV);
  EXPECT_FLOAT_EQ(hero->conveyorSpeed, -3.5f);
}

// The zone writes its speed on entry and not while the hero stays or leaves: 2 becomes 7 on the
// way in, and the 1 written afterwards survives the way out.
TEST_F(ConveyorsTest, ASpeedZoneRetunesTheSpeedAndSetsNoFlag) {
  Hero();
  ConveyorSpeedZone& zone = Conveyor<ConveyorSpeedZone>(7.0f, false, true);
  hero->conveyorSpeed = 2.0f;
  // Walk the hero into the zone and out again under real trigger notices.
  hero->Transform().SetPosition(zone.Transform().Position());
  Step1(2);
  EXPECT_FLOAT_EQ(hero->conveyorSpeed, 7.0f);
  EXPECT_FALSE(hero->cState->onConveyor);
  EXPECT_FALSE(hero->cState->onConveyorV);
  EXPECT_FALSE(hero->cState->inConveyorZone);
  hero->conveyorSpeed = 1.0f;
  hero->Transform().SetPosition(Vec3(0, 20, 0));
  Step1(2);
  EXPECT_FLOAT_EQ(hero->conveyorSpeed, 1.0f) << "leaving does nothing";
}

// Both belts go through the same steps: 2.5 * 0.02 * 10 = 0.5 units for the moving one, none for
// the stopped one. The stopped belt still raises onConveyor, so the flag says that there is
// contact, not motion.
TEST_F(ConveyorsTest, ALooseBodyRidesAlongXAtTheBeltSpeedUnlessItIsZero) {
  struct Case {
    const char* what;
    float speed;
  };
  for (const Case& c : {Case{"moving belt", 2.5f}, Case{"stopped belt", 0.0f}}) {
    SCOPED_TRACE(c.what);
    ConveyorBelt& belt = Conveyor<ConveyorBelt>(c.speed, false);
    SceneObject& body = Mover("Corpse", Vec2(0, 10), Vec2(0.5f, 0.5f), 0, Vec2());
    auto& movement = body.AddComponent<ConveyorMovement>();
    Step1();
    const Vec3 start = body.Transform().Position();
    Touch(belt, *body.Get<engine::Shape2D>());
    EXPECT_TRUE(movement.onConveyor);
    EXPECT_FLOAT_EQ(movement.ySpeed, 0.0f);
    Step1(10);
    EXPECT_NEAR(body.Transform().Position().x - start.x, c.speed * Dt * 10, 1e-4f);
    EXPECT_FLOAT_EQ(body.Transform().Position().y, start.y);
    LetGo(belt, *body.Get<engine::Shape2D>());
    EXPECT_FALSE(movement.onConveyor);
    const float stopped = body.Transform().Position().x;
    Step1(3);
    EXPECT_FLOAT_EQ(body.Transform().Position().x, stopped);
    // The next case builds its belt at the same place, so this one has to be gone by then.
    engine::DestroyNow(body);
    engine::DestroyNow(belt.Object());
  }
}

// If the y speed were applied, five frames would lift the body by 5 * 0.02 * 5 = 0.5, to 10.5. No
// end of contact is sent before the object is switched off and on, so the switching itself has to
// clear the flag.
TEST_F(ConveyorsTest, AStoredYSpeedIsNeverAppliedAndAReturningBodyStartsOffTheBelt) {
  SceneObject& body = Mover("Corpse", Vec2(0, 10), Vec2(0.5f, 0.5f), 0, Vec2());
  auto& movement = body.AddComponent<ConveyorMovement>();
  Step1();
  movement.StartConveyorMove(0.0f, 5.0f);
  Step1(5);
  EXPECT_FLOAT_EQ(body.Transform().Position().y, 10.0f);
  body.SetActive(false);
  body.SetActive(true);
  EXPECT_FALSE(movement.onConveyor) << "a pooled body that comes back is not carried";
}

// The crystal has carrying fields of its own, which the belt fills as it does those of
// ConveyorMovement. No frame runs between contact and release, so this checks the handover and not
// the motion.
TEST_F(ConveyorsTest, ABeltCarriesADropCrystalSideways) {
  ConveyorBelt& belt = Conveyor<ConveyorBelt>(-1.5f, false);
  SceneObject& o = Mover("Crystal", Vec2(0, 10), Vec2(0.2f, 0.2f), 0, Vec2());
  DropCrystal& crystal = o.AddComponent<DropCrystal>();
  Step1();
  Touch(belt, *o.Get<engine::Shape2D>());
  EXPECT_TRUE(crystal.onConveyor);
  EXPECT_FLOAT_EQ(crystal.xSpeed, -1.5f);
  EXPECT_FLOAT_EQ(crystal.ySpeed, 0.0f);
  LetGo(belt, *o.Get<engine::Shape2D>());
  EXPECT_FALSE(crystal.onConveyor);
}

// Each pass uses a fresh hero and zone. Once active, a horizontal zone sets inConveyorZone and the
// controller's speed, while a vertical one sets onConveyorV and gives its speed to the carrier.
TEST_F(ConveyorsTest, AZoneIgnoresTheHeroUntilItStandsInPosition) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical zone" : "horizontal zone");
    Hero();
    // Has to be false before the zone is built, because a zone that starts with the hero in
    // position is active at once.
    hero->isHeroInPosition = false;
    ConveyorZone& zone = Conveyor<ConveyorZone>(5.0f, vertical, true);
    EXPECT_FALSE(zone.activated);
    zone.OnTriggerBegin(HeroShape());
    EXPECT_FALSE(hero->cState->inConveyorZone);
    EXPECT_FALSE(hero->cState->onConveyorV);
    EXPECT_FLOAT_EQ(hero->conveyorSpeed, 0.0f);

    hero->SendHeroInPosition(false);
    EXPECT_TRUE(zone.activated);
    // The earlier entry was ignored, so it is sent again now that the zone is active.
    zone.OnTriggerBegin(HeroShape());
    EXPECT_EQ(hero->cState->inConveyorZone, !vertical);
    EXPECT_EQ(hero->cState->onConveyorV, vertical);
    EXPECT_FALSE(hero->cState->onConveyor) << "a zone is not a belt";
    EXPECT_EQ(carrier->onConveyor, vertical);
    EXPECT_FLOAT_EQ(hero->conveyorSpeed, vertical ? 0.0f : 5.0f);
    EXPECT_FLOAT_EQ(carrier->ySpeed, vertical ? 5.0f : 0.0f);

    zone.OnTriggerEnd(HeroShape());
    EXPECT_FALSE(hero->cState->inConveyorZone);
    EXPECT_FALSE(hero->cState->onConveyorV);
    EXPECT_FALSE(carrier->onConveyor);
    engine::DestroyNow(zone.Object());
    engine::DestroyNow(hero->Object());
    Step1();
  }
}

// A zone first switched on after the hero stands in position would otherwise wait for the
// next room entry and carry nothing for the rest of the visit.
TEST_F(ConveyorsTest, AZoneStartedWhileTheHeroIsInPositionCarriesItAtOnce) {
  Hero();
  hero->isHeroInPosition = true;
  // Compared as a difference, because other listeners may already be registered on the hero's
  // event.
  const size_t before = hero->heroInPosition.Count();
  ConveyorZone& zone = Conveyor<ConveyorZone>(5.0f, false, true);
  EXPECT_TRUE(zone.activated);
  EXPECT_EQ(hero->heroInPosition.Count(), before) << "nothing to wait for";
  zone.OnTriggerBegin(HeroShape());
  EXPECT_TRUE(hero->cState->inConveyorZone);
  EXPECT_FLOAT_EQ(hero->conveyorSpeed, 5.0f);
}

// Hero() is deliberately not called: with no hero there is no arrival to wait for, so the zone is
// active from its start.
TEST_F(ConveyorsTest, AZoneWithoutAHeroWorksAtOnceAndCarriesLooseBodies) {
  ConveyorZone& zone = Conveyor<ConveyorZone>(3.0f, false, true);
  EXPECT_TRUE(zone.activated);
  SceneObject& body = Mover("Corpse", Vec2(0, 10), Vec2(0.5f, 0.5f), 0, Vec2());
  auto& movement = body.AddComponent<ConveyorMovement>();
  Step1();
  zone.OnTriggerBegin(*body.Get<engine::Shape2D>());
  EXPECT_TRUE(movement.onConveyor);
  EXPECT_FLOAT_EQ(movement.xSpeed, 3.0f);
  zone.OnTriggerEnd(*body.Get<engine::Shape2D>());
  EXPECT_FALSE(movement.onConveyor);
}

// A zone that waits for the hero holds one handler on the hero's event. Destroying the zone has to
// take it off, or raising the event would call into a destroyed component.
TEST_F(ConveyorsTest, AZoneDestroyedBeforeTheHeroArrivesLeavesNoHandlerBehind) {
  Hero();
  hero->isHeroInPosition = false;
  const size_t before = hero->heroInPosition.Count();
  ConveyorZone& zone = Conveyor<ConveyorZone>(5.0f, false, true);
  ASSERT_EQ(hero->heroInPosition.Count(), before + 1);
  engine::DestroyNow(zone.Object());
  hero->SendHeroInPosition(false);
  EXPECT_EQ(hero->heroInPosition.Count(), before);
  EXPECT_FALSE(hero->cState->inConveyorZone);
}

}  // namespace
