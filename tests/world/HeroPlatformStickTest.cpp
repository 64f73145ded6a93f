/*
 * Checks that a platform with a HeroPlatformStick takes riders of the hero's layer as children and
 * turns off their body interpolation, then undoes both when they leave or the stick is switched
 * off. The fixture supplies the platform and a rider resting on it. Physics steps follow each
 * placement, because entering and leaving are noticed through contacts.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Messages.h"

#include "hero/HeroController.h"
#include "tests/world/PlatformsTestKit.h"
#include "world/platforms/HeroPlatformStick.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int HeroLayer = 9;
constexpr int Interpolate = 1;

class HeroPlatformStickTest : public worldtest::PlatformsTest {
 protected:
  // A kinematic 4 x 0.5 platform at the origin (top 0.25) with the stick.
  HeroPlatformStick& Stick() {
    SceneObject& o = Platform("Moving Platform", Vec2(0, 0), Vec2(4, 0.5f));
    o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
    auto& stick = o.AddComponent<HeroPlatformStick>();
    o.SetActive(true);
    Step1();
    return stick;
  }
  // Standing on the platform's top: the real hero, or a plain body of the hero's layer.
  SceneObject& Rider(bool realHero, Vec2 at = Vec2(0, 0.75f)) {
    SceneObject* o = nullptr;
    if (realHero) {
      o = &MakeHero(Vec3(at.x, at.y, 0)).Object();
      o->SetLayer(HeroLayer);
      o->AddComponent<engine::BoxShape>().SetSize({1, 1});
    } else {
      o = &Mover("Rider", at, Vec2(1, 1), HeroLayer, Vec2());
    }
    // Set to a value other than 0, so that both the switch to 0 on attaching and the return on
    // leaving can be seen.
    o->Get<engine::Body2D>()->SetInterpolation(Interpolate);
    return *o;
  }
  static const engine::Transform* ParentOf(const SceneObject& o) { return o.Transform().Parent(); }
};

TEST_F(HeroPlatformStickTest, ARiderIsCarriedWhileItTouchesThePlatform) {
  for (const bool realHero : {true, false}) {
    SCOPED_TRACE(realHero ? "the hero" : "a body of the hero's layer");
    HeroPlatformStick& stick = Stick();
    SceneObject& rider = Rider(realHero);
    Step1(2);
    ASSERT_EQ(stick.EnteredObjects().size(), 1u);
    EXPECT_EQ(ParentOf(rider), &stick.Transform());
    EXPECT_EQ(rider.Get<engine::Body2D>()->Interpolation(), 0);
    EXPECT_NEAR(rider.Transform().Position().y, 0.75f, 0.02f) << "its world place is kept";

    rider.Transform().SetPosition(Vec3(0, 5, 0));
    Step1(2);
    EXPECT_TRUE(stick.EnteredObjects().empty());
    EXPECT_EQ(ParentOf(rider), nullptr);
    EXPECT_EQ(rider.Get<engine::Body2D>()->Interpolation(), Interpolate);
    EXPECT_NEAR(rider.Transform().Position().y, 5.0f, 0.02f);
    // Both objects go before the second pass, so that the plain rider meets a fresh platform at
    // the same place.
    engine::DestroyNow(rider);
    engine::DestroyNow(stick.Object());
    Step1();
  }
}

TEST_F(HeroPlatformStickTest, ASwitchedOffStickKeepsTrackAndAttachesAtOnceWhenSwitchedOn) {
  HeroPlatformStick& stick = Stick();
  // Sent by name, so the handler must stay reachable under that name; the result of 1 shows that
  // one was found.
  ASSERT_EQ(engine::Message(stick.Object(), "Deactivate", nullptr, true), 1);
  EXPECT_FALSE(stick.isActive);
  SceneObject& hero = Rider(true);
  SceneObject& other = Mover("Crate", Vec2(1.5f, 0.75f), Vec2(0.5f, 1), 0, Vec2());
  Step1(2);
  ASSERT_EQ(stick.EnteredObjects().size(), 1u) << "only the hero's layer is tracked";
  EXPECT_EQ(ParentOf(hero), nullptr);
  EXPECT_EQ(hero.Get<engine::Body2D>()->Interpolation(), Interpolate);

  // No step runs before the checks: the hero was tracked while the stick was off, so it attaches
  // within the call.
  ASSERT_EQ(engine::Message(stick.Object(), "Activate", nullptr, true), 1);
  EXPECT_EQ(ParentOf(hero), &stick.Transform());
  EXPECT_EQ(hero.Get<engine::Body2D>()->Interpolation(), 0);
  EXPECT_EQ(ParentOf(other), nullptr);

  stick.Deactivate();
  EXPECT_EQ(ParentOf(hero), nullptr);
  EXPECT_EQ(hero.Get<engine::Body2D>()->Interpolation(), Interpolate);
  EXPECT_EQ(stick.EnteredObjects().size(), 1u) << "the list stays";

  // The hero leaves while the stick is off. If it stayed in the list, the next Activate would
  // attach a body that is far away.
  hero.Transform().SetPosition(Vec3(0, 5, 0));
  Step1(2);
  EXPECT_TRUE(stick.EnteredObjects().empty()) << "leaving is tracked while off too";
  stick.Activate();
  EXPECT_EQ(ParentOf(hero), nullptr);
}

}  // namespace
