/*
 * Tests a nail swing from start to end: when its hit area is live, which clip and scale it takes,
 * and how a contact moves the hero. Swing sets the direction variable and then calls StartSlash,
 * and Run advances the physics steps in which the slash opens, closes and hides itself. Contact
 * cases skip the physics overlap and hand the struck collider straight to OnTriggerBegin, then
 * read the hero's states and velocity. BounceShroom's clocks are static, so they are reset between
 * rows and after each test.
 */
#include "hero/NailSlash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PolygonShape.h"
#include "engine/render/Renderer.h"
#include "tests/hero/HeroNailKit.h"
#include "world/BigBouncer.h"
#include "world/BounceShroom.h"
#include "world/NonBouncer.h"

namespace herotest {
namespace {

class NailSlashTest : public NailTest {
 protected:
  void SetUp() override {
    NailTest::SetUp();
    MakeHeroWithNail();
    slash = normal;
    hero->RECOIL_HOR_VELOCITY = 7.0f;
    hero->RECOIL_HOR_VELOCITY_LONG = 15.0f;
    hero->BOUNCE_VELOCITY = 12.0f;
    hero->SHROOM_BOUNCE_VELOCITY = 20.0f;
    hero->RECOIL_DOWN_VELOCITY = 6.0f;
    hero->acceptingInput = true;
  }
  void TearDown() override {
    BounceShroom::nextBounceParticleTime = 0.0f;
    BounceShroom::nextCamShakeTime = 0.0f;
    NailTest::TearDown();
  }

  bool HitAreaOn() const { return slash->poly->Enabled(); }
  bool TinkOn() const { return slash->clashTinkPoly->Enabled(); }
  bool Shown() const { return slash->mesh->Enabled(); }

  // Starts a swing in `direction` degrees, as the hero's attack does.
  void Swing(float direction) {
    slash->slashFsm->Variables().SetFloat("direction", direction);
    slash->StartSlash();
  }

  // A struck object on `layer` with a box collider, away from the hero.
  engine::SceneObject& Struck(const std::string& name, int layer) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetLayer(layer);
    // The distance keeps physics from reporting a contact of its own, so the test's call to
    // OnTriggerBegin is the only one.
    object.Transform().SetPosition({30.0f, 0.0f, 0.0f});
    object.AddComponent<engine::BoxShape>().SetSize({1.0f, 1.0f});
    return object;
  }

  NailSlash* slash = nullptr;
};

TEST_F(NailSlashTest, SetUpFindsTheHeroAndHidesTheSwing) {
  EXPECT_EQ(slash->heroCtrl.Get(), hero);
  ASSERT_TRUE(slash->poly && slash->clashTinkPoly && slash->mesh && slash->anim && slash->slashFsm);
  EXPECT_FALSE(HitAreaOn());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(slash->slashing);
}

TEST_F(NailSlashTest, ASlashOutsideAHeroLogsAndGoesOn) {
  engine::SceneObject& loose = engine::SceneObject::Create("Loose_Slash");
  // There is no hero above this object, and the test adds no shape, mesh or animator to it, so
  // StartSlash has to cope without them.
  NailSlash& orphan = loose.AddComponent<NailSlash>();
  EXPECT_FALSE(orphan.heroCtrl);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NailSlash: could not find HeroController on parent: Loose_Slash no HeroController on the root object"));
  orphan.StartSlash();
  EXPECT_TRUE(orphan.slashing);
}

TEST_F(NailSlashTest, HitAreaIsLiveInPhysicsStepsOneToFour) {
  Swing(0.0f);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(HitAreaOn());
  // One frame is one physics step; the clip (0.4 s) outlasts the window.
  std::vector<bool> live;
  for (int step = 0; step < 8; ++step) {
    Run();
    live.push_back(HitAreaOn());
    EXPECT_EQ(TinkOn(), HitAreaOn()) << "step " << step;
  }
  // Steps count from zero: step 0 leaves the area shut, steps 1 to 4 have it open and step 5 shuts
  // it.
  EXPECT_EQ(live, (std::vector<bool>{false, true, true, true, true, false, false, false}));
  EXPECT_EQ(slash->polyCounter, 4);
  EXPECT_TRUE(Shown()) << "the clip still shows after the window";
  EXPECT_TRUE(slash->slashing);
  // The clip ends at 0.4 s: the next physics step hides the swing.
  Run(14);
  // 8 + 14 = 22 steps make 0.44 s, past the 20 steps of the clip and the one that hides the swing.
  EXPECT_FALSE(slash->slashing);
  EXPECT_FALSE(Shown());
}

TEST_F(NailSlashTest, AClipShorterThanTheWindowStillGivesTwoLiveSteps) {
  // One frame at 100 fps: the clip completes within the first step.
  library->clips.clear();
  AddClip("Slash", 1, 100.0f, false);
  // The clips were replaced, so the lookup is refreshed before the swing asks for Slash.
  library->ValidateLookup();
  Swing(0.0f);
  std::vector<bool> live;
  std::vector<bool> shown;
  for (int step = 0; step < 4; ++step) {
    Run();
    live.push_back(HitAreaOn());
    shown.push_back(Shown());
  }
  EXPECT_TRUE(slash->animCompleted);
  // A completed clip does not cut the window at once: the area opens in step 1, stays open for
  // step 2, and step 3 closes it and hides the mesh together.
  EXPECT_EQ(live, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
}

TEST_F(NailSlashTest, ANewSwingRestartsTheWindowAndCancelEndsItAtOnce) {
  Swing(0.0f);
  Run(3);
  ASSERT_TRUE(HitAreaOn());
  // Swinging again during an open window shuts the area at once and sets the counter back to zero,
  // so the shut first step comes again and two steps are needed to reopen it.
  Swing(0.0f);
  EXPECT_FALSE(HitAreaOn());
  EXPECT_EQ(slash->stepCounter, 0);
  Run(2);
  EXPECT_TRUE(HitAreaOn());
  slash->CancelAttack();
  EXPECT_FALSE(slash->slashing);
  EXPECT_FALSE(HitAreaOn());
  EXPECT_FALSE(TinkOn());
  EXPECT_FALSE(Shown());
  // These would be steps 2 to 4, all live had the swing gone on, so an area that stays shut shows
  // that the cancel held.
  Run(3);
  EXPECT_FALSE(HitAreaOn()) << "a cancelled swing stays closed";
}

TEST_F(NailSlashTest, CharmFlagsChooseScaleAndClip) {
  struct Case {
    bool longnail, mantis, fury;
    float factor;
    const char* clip;
  };
  // Longnail adds 0.15 and mantis 0.25, and together they give 1.4, where multiplying would give
  // 1.4375. Fury leaves the factor alone and only picks the clip, where its F form wins over the M
  // form of mantis.
  const Case cases[] = {
      {false, false, false, 1.0f, "Slash"},   {true, false, false, 1.15f, "Slash"},
      {false, true, false, 1.25f, "Slash M"}, {true, true, false, 1.4f, "Slash M"},
      {false, false, true, 1.0f, "Slash F"},  {false, true, true, 1.25f, "Slash F"},
      {true, true, true, 1.4f, "Slash F"},    {true, false, true, 1.15f, "Slash F"},
  };
  // Unequal parts and a negative x show that the factor multiplies the stored scale and keeps its
  // sign: with longnail alone x goes from -2 to -2.3 and y from 1.5 to 1.725.
  slash->scale = {-2.0f, 1.5f, 3.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("longnail ") + (c.longnail ? "1" : "0") + " mantis " + (c.mantis ? "1" : "0") +
                 " fury " + (c.fury ? "1" : "0"));
    slash->SetLongnail(c.longnail);
    slash->SetMantis(c.mantis);
    slash->SetFury(c.fury);
    Swing(0.0f);
    const engine::Vec3 scale = slash->Transform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, -2.0f * c.factor);
    EXPECT_FLOAT_EQ(scale.y, 1.5f * c.factor);
    EXPECT_FLOAT_EQ(scale.z, 3.0f) << "depth is never scaled";
    ASSERT_NE(slash->anim->CurrentClip(), nullptr);
    EXPECT_EQ(slash->anim->CurrentClip()->name, c.clip);
    EXPECT_EQ(slash->anim->CurrentFrame(), 0);
    Run(2);
  }
}

TEST_F(NailSlashTest, ContactsPushOrBounceTheHeroByDirectionAndTarget) {
  enum class Marker { None, Shroom, ShroomMachine, Blocked, BlockedInactive, Big, BigShroom };
  enum class Effect { None, RecoilLeft, RecoilLeftLong, RecoilRight, RecoilRightLong, RecoilDown, Bounce, BounceHigh,
                      ShroomBounce };
  struct Case {
    float angle;
    int layer;
    Marker marker;
    Effect effect;
    bool shroomBounced;  // the mushroom itself was bounced (by machine or component)
  };
  // The hero is pushed away from the swing: 0 degrees sends it left, 180 right, 90 down and 270
  // up. In these rows layer 11 answers all four, layer 19 needs a mushroom except under a down
  // slash, and layer 17 answers the down slash but not the side one. An active NonBouncer stops
  // the effect, and BigBouncer wins over a mushroom on the same object. Angles off the four
  // directions, even 90.5, do nothing.
  const Case cases[] = {
      {0.0f, 11, Marker::None, Effect::RecoilLeft, false},
      {0.0f, 11, Marker::Shroom, Effect::RecoilLeftLong, true},
      {0.0f, 19, Marker::Shroom, Effect::RecoilLeftLong, true},
      {0.0f, 19, Marker::None, Effect::None, false},
      {0.0f, 11, Marker::Blocked, Effect::None, false},
      {0.0f, 11, Marker::BlockedInactive, Effect::RecoilLeft, false},
      {0.0f, 17, Marker::None, Effect::None, false},
      {180.0f, 11, Marker::None, Effect::RecoilRight, false},
      {180.0f, 11, Marker::ShroomMachine, Effect::RecoilRightLong, true},
      {90.0f, 11, Marker::None, Effect::RecoilDown, false},
      {90.0f, 11, Marker::Shroom, Effect::RecoilDown, true},
      {90.0f, 19, Marker::Shroom, Effect::RecoilDown, true},
      {90.0f, 19, Marker::None, Effect::None, false},
      {90.0f, 11, Marker::Blocked, Effect::None, false},
      {270.0f, 11, Marker::None, Effect::Bounce, false},
      {270.0f, 17, Marker::None, Effect::Bounce, false},
      {270.0f, 19, Marker::None, Effect::Bounce, false},
      {270.0f, 11, Marker::Blocked, Effect::None, false},
      {270.0f, 11, Marker::Big, Effect::BounceHigh, false},
      {270.0f, 11, Marker::BigShroom, Effect::BounceHigh, false},
      {270.0f, 19, Marker::Shroom, Effect::ShroomBounce, true},
      {270.0f, 8, Marker::None, Effect::None, false},
      {45.0f, 11, Marker::None, Effect::None, false},
      {90.5f, 11, Marker::None, Effect::None, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(index) + " angle " + std::to_string(c.angle) + " layer " +
                 std::to_string(c.layer));
    Ready();
    BounceShroom::nextBounceParticleTime = 0.0f;
    engine::SceneObject& other = Struck("Enemy_" + std::to_string(index++), c.layer);
    BounceShroom* shroom = nullptr;
    engine::Machine* shroomMachine = nullptr;
    switch (c.marker) {
      case Marker::None: break;
      case Marker::Shroom: shroom = &other.AddComponent<BounceShroom>(); break;
      case Marker::ShroomMachine:
        shroom = &other.AddComponent<BounceShroom>();
        shroomMachine = &Listener(other, "Bounce Shroom", {"BOUNCE UPWARD"});
        break;
      case Marker::Blocked: other.AddComponent<NonBouncer>(); break;
      case Marker::BlockedInactive: other.AddComponent<NonBouncer>().active = false; break;
      case Marker::Big: other.AddComponent<BigBouncer>(); break;
      case Marker::BigShroom:
        other.AddComponent<BigBouncer>();
        shroom = &other.AddComponent<BounceShroom>();
        break;
    }
    Run();
    // 30 matches none of the speeds set in SetUp, so a vy of 6 after the contact points to the
    // downward recoil.
    body->SetVelocity({0.0f, 30.0f});
    const float clockBefore = BounceShroom::nextBounceParticleTime;
    Swing(c.angle);
    slash->OnTriggerBegin(*other.Get<engine::Shape2D>());
    const HeroControllerStates& s = *hero->cState;
    // No frame runs between the contact and this reading, so gravity has not touched the velocity
    // and the exact comparison below can hold.
    const float vy = body->Velocity().y;
    Effect seen = Effect::None;
    if (s.recoilingLeft) seen = hero->recoilLarge ? Effect::RecoilLeftLong : Effect::RecoilLeft;
    if (s.recoilingRight) seen = hero->recoilLarge ? Effect::RecoilRightLong : Effect::RecoilRight;
    if (vy == hero->RECOIL_DOWN_VELOCITY && !s.recoilingLeft && !s.recoilingRight) seen = Effect::RecoilDown;
    // A negative timer tells the high bounce from the plain one. The bounce checks come after the
    // recoil checks and override them, with the mushroom bounce last.
    if (s.bouncing) seen = hero->bounceTimer < 0.0f ? Effect::BounceHigh : Effect::Bounce;
    if (s.shroomBouncing) seen = Effect::ShroomBounce;
    EXPECT_EQ(int(seen), int(c.effect));
    bool bounced = false;
    if (shroomMachine != nullptr) {
      bounced = shroomMachine->ActiveStateName() == "BOUNCE UPWARD";
      EXPECT_EQ(BounceShroom::nextBounceParticleTime, clockBefore) << "the machine takes the bounce instead";
    } else if (shroom != nullptr) {
      // Only the down slash bounces a mushroom with effects, which moves the shared clock.
      bounced = BounceShroom::nextCamShakeTime > 0.0f;
      EXPECT_EQ(BounceShroom::nextBounceParticleTime != clockBefore, c.effect == Effect::ShroomBounce);
    }
    EXPECT_EQ(bounced, c.shroomBounced);
    // A value above zero is the sign that a mushroom was bounced, so it must be zero again before
    // the next row.
    BounceShroom::nextCamShakeTime = 0.0f;
    // A state left on would be read as the next row's effect, so bounce, recoil and swing are
    // ended and the struck object is removed.
    hero->CancelBounce();
    hero->CancelRecoilHorizontal();
    slash->CancelAttack();
    engine::DestroyNow(other);
  }
}

}  // namespace
}  // namespace herotest
