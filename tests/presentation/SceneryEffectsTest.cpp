/*
 * Builds small scenery components in code, feeds them trigger notices, events or frames, and reads
 * back their fields and the objects they touched. The trigger and growth tests call the notice
 * handlers directly instead of moving colliders into contact, so the order of contacts is exactly
 * the order of the calls. Random results are pinned by scripting unit draws, a global state that
 * the shared fixture clears after a test. Where a component needs its whole setup on waking, its
 * object is created inactive and activated last; where it reads its setup in its first frame, the
 * fields are filled after it is added and a frame is run before the checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/Corpse.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/Render.h"
#include "engine/render/Camera.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/WorldText.h"
#include "flow/GlobalEnums.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/AcidCorpseSplash.h"
#include "presentation/ActivateIfPlayerdataTrue.h"
#include "presentation/InfectedBurstLarge.h"
#include "presentation/InfectedBurstSmall.h"
#include "presentation/SceneryTriggerCircle.h"
#include "presentation/TextMeshSharpener.h"
#include "tests/flow/SceneEntryFixture.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

class SceneryEffectsTest : public flowtest::SceneEntryTest {
 protected:
  // The random script is shared by the whole process, so unread draws are dropped here; otherwise
  // they would feed the next test that draws a number.
  void TearDown() override {
    engine::Random::ClearScript();
    SceneEntryTest::TearDown();
  }

  // A collider on an object of the given layer and tag, to hand to trigger notices.
  engine::Shape2D& Toucher(const std::string& name, int layer, const std::string& tag = "Untagged") {
    // Makes a new root object per call and returns only its box; the object owns the box, and the
    // caller can reach the object through it.
    engine::SceneObject& object = MakeRoot(name);
    object.SetLayer(layer);
    object.tag = tag;
    return object.AddComponent<engine::BoxShape>();
  }

  // Layers are passed as plain integers, while the enum needs an explicit cast.
  static constexpr int kPlayer = static_cast<int>(GlobalEnums::PhysLayers::PLAYER);
};

// ---- Scenery triggers ----

class SceneryTriggerTest : public SceneryEffectsTest {
 protected:
  // A scenery trigger with `circles` circle colliders, one of them on a child.
  SceneryTriggerCircle& MakeScenery(int circles) {
    // Created inactive so that the circles are in place before the trigger component wakes and
    // counts them.
    engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Scenery", false);
    for (int i = 0; i < circles; ++i) {
      // The first circle sits on the trigger's own object and the later ones on children: a count
      // of 3 gives one on the parent and two on children. This way the count has to include
      // children to come out right.
      engine::SceneObject& holder = i == 0 ? object : MakeRoot("Circle");
      if (i > 0) holder.Transform().SetParent(&object.Transform());
      holder.AddComponent<engine::CircleShape>();
    }
    SceneryTriggerCircle& made = object.AddComponent<SceneryTriggerCircle>();
    // Must stay the last step. The callers check the result without running a frame, so the count
    // has to be taken during this activation.
    object.SetActive(true);
    return made;
  }
};

TEST_F(SceneryTriggerTest, NeedsExactlyTwoCircles) {
  for (int circles : {1, 2, 3}) {
    SCOPED_TRACE(circles);
    // The row with 1 circle logs the error, and without this the row with 2, which expects no
    // error, would still find it.
    log.Clear();
    SceneryTriggerCircle& scenery = MakeScenery(circles);
    const bool fine = circles == 2;
    // A wrong number of circles makes the object switch itself off, so its own active flag is the
    // verdict: false for 1 and 3, true for 2.
    EXPECT_EQ(scenery.Object().OwnActive(), fine);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                           "Scenery Trigger requires exactly two Collider components attached to work correctly."),
              !fine);
  }
}

// Walks enterCount through 0, 1, 2, 2, 1, 0, 0. The scenery shows on reaching 2 and hides on
// reaching 0, so at 1 it keeps the state it had: hidden on the way in, shown on the way out.
TEST_F(SceneryTriggerTest, ShowsAtTheInnerCircleAndHidesOnlyOutsideTheOuter) {
  SceneryTriggerCircle& scenery = MakeScenery(2);
  // Access is checked against the type of the reference, so calling through the engine's base
  // class reaches the handlers even where the component itself does not expose them.
  engine::Component& notices = scenery;
  engine::Shape2D& hero = Toucher("Hero", kPlayer);
  engine::Shape2D& enemy = Toucher("Enemy", 11);

  // A contact on another layer is ignored and must not use up one of the two counts.
  notices.OnTriggerBegin(enemy);
  EXPECT_EQ(scenery.enterCount, 0);

  // A stay with nothing counted yet only counts; the next beginning contact shows.
  notices.OnTriggerStay(hero);
  EXPECT_EQ(scenery.enterCount, 1);
  EXPECT_FALSE(scenery.active());
  notices.OnTriggerBegin(hero);
  EXPECT_EQ(scenery.enterCount, 2);
  EXPECT_TRUE(scenery.active());
  // A third beginning contact is capped at 2. Without the cap the hero would need three endings to
  // bring the count to 0, and the scenery would stay shown after he left.
  notices.OnTriggerBegin(hero);
  EXPECT_EQ(scenery.enterCount, 2);

  // Leaving the inner circle only lowers the count to 1; the hero is still inside the outer one,
  // so the scenery stays.
  notices.OnTriggerEnd(hero);
  EXPECT_EQ(scenery.enterCount, 1);
  EXPECT_TRUE(scenery.active());
  notices.OnTriggerEnd(enemy);
  EXPECT_EQ(scenery.enterCount, 1);
  notices.OnTriggerEnd(hero);
  EXPECT_EQ(scenery.enterCount, 0);
  EXPECT_FALSE(scenery.active());
  // A surplus ending stops at 0. A count of -1 would make the next entry need one more contact
  // before the scenery shows.
  notices.OnTriggerEnd(hero);
  EXPECT_EQ(scenery.enterCount, 0);
}

TEST_F(SceneryTriggerTest, PitchHelpers) {
  engine::SoundSource& source = MakeRoot("Audio").AddComponent<engine::SoundSource>();
  // One unit draw per call: 0 gives the low bound, and 1 gives 0.85 + 1 * 0.3 = 1.15, checked with
  // a tolerance because of rounding in that sum.
  engine::Random::Script({0.0f, 1.0f});
  SceneryTriggerCircle::RandomizePitch(source, 0.85f, 1.15f);
  EXPECT_FLOAT_EQ(source.pitch, 0.85f);
  SceneryTriggerCircle::RandomizePitch(source, 0.85f, 1.15f);
  EXPECT_NEAR(source.pitch, 1.15f, 1e-5f);
  SceneryTriggerCircle::ResetPitch(source);
  EXPECT_EQ(source.pitch, 1.0f);
}

// ---- Infected growths ----

template <class T>
class InfectedBurstTest : public SceneryEffectsTest {
 protected:
  // Builds a growth with its references wired by hand. They are filled after the component is
  // added to an active object, so they are ready for its first frame but not at the moment it
  // wakes. A second call points the fixture at the newer growth, and Burst() then speaks of that
  // one only.
  T& MakeGrowth() {
    engine::SceneObject& object = MakeRoot("Growth");
    sprite = &object.AddComponent<engine::SpriteDraw>();
    circle = &object.AddComponent<engine::CircleShape>();
    effects = &MakeRoot("Burst Effects");
    // Hidden at first, so that finding the effects active later proves the burst turned them on.
    effects->SetActive(false);
    T& made = object.AddComponent<T>();
    made.spriteRenderer = engine::Ref<engine::SpriteDraw>(sprite);
    made.circleCollider = engine::Ref<engine::CircleShape>(circle);
    made.effects = engine::Ref<engine::SceneObject>(effects);
    made.audioSource = engine::Ref<engine::SoundSource>(&object.AddComponent<engine::SoundSource>());
    return made;
  }

  // True only when the effects are shown and both the sprite and the collider are off; a burst
  // that did just part of this counts as none.
  bool Burst() const { return effects->OwnActive() && !sprite->Enabled() && !circle->Enabled(); }

  // These point into scene objects that own the components. They are null until MakeGrowth() runs,
  // so Burst() must not be called before it.
  engine::SpriteDraw* sprite = nullptr;
  engine::CircleShape* circle = nullptr;
  engine::SceneObject* effects = nullptr;
};

using GrowthTypes = ::testing::Types<InfectedBurstLarge, InfectedBurstSmall>;
// The tests below run once per growth type. Inside them inherited members need this-> because the
// fixture is a template whose names are not looked up until the type is known.
TYPED_TEST_SUITE(InfectedBurstTest, GrowthTypes);

TYPED_TEST(InfectedBurstTest, StartPitchIsDrawnIn0Point8To1Point2) {
  // With a unit draw of 1 the pitch is 0.8 + 1 * 0.4 = 1.2. The value is set in the first frame,
  // after MakeGrowth() has filled audioSource.
  engine::Random::Script({1.0f});
  TypeParam& growth = this->MakeGrowth();
  this->Frames(1);
  EXPECT_NEAR(growth.audioSource.Get()->pitch, 1.2f, 1e-5f);
}

TYPED_TEST(InfectedBurstTest, BurstsOnNailOrSpellAndLosesItsCollider) {
  for (const char* tag : {"Nail Attack", "Hero Spell"}) {
    SCOPED_TRACE(tag);
    // A new growth per tag, because a burst one has already lost its collider and shows its
    // effects, which would make the second row pass by itself.
    TypeParam& growth = this->MakeGrowth();
    engine::Component& notices = growth;
    // The contact with a wrong tag comes first, while the growth is whole, so the later burst can
    // only come from the right tag.
    notices.OnTriggerBegin(this->Toucher("Other", 0, "Enemy"));
    EXPECT_FALSE(this->Burst());
    notices.OnTriggerBegin(this->Toucher("Hit", 0, tag));
    EXPECT_TRUE(this->Burst());
  }
}

TYPED_TEST(InfectedBurstTest, HeroBodyBurstsItOnlyWhileSuperDashing) {
  HeroController& hero = this->MakeHero();
  TypeParam& growth = this->MakeGrowth();
  engine::Component& notices = growth;
  engine::Shape2D& body = this->Toucher("HeroBox", SceneryEffectsTest::kPlayer, "HeroBox");
  // Both contacts use the same body, tag and layer; the dash flag is the one thing that changes
  // between them, so it alone decides the burst.
  hero.cState->superDashing = false;
  notices.OnTriggerBegin(body);
  EXPECT_FALSE(this->Burst());
  hero.cState->superDashing = true;
  notices.OnTriggerBegin(body);
  EXPECT_TRUE(this->Burst());
}

// ---- Acid ----

class AcidCorpseSplashTest : public SceneryEffectsTest {
 protected:
  // Sets up a pool, a detector on it and a splasher that listens to that detector from another
  // object.
  void SetUp() override {
    SceneryEffectsTest::SetUp();
    engine::SceneObject& pool = MakeRoot("Acid");
    pool.Transform().SetPosition({0.0f, 0.0f, 0.0f});
    pool.AddComponent<engine::BoxShape>().SetSize({10.0f, 2.0f});  // top edge at y 1
    detector = &pool.AddComponent<TriggerEnterEvent>();
    splash = &MakeRoot("Splasher").AddComponent<AcidCorpseSplash>();
    splash->corpseDetector = engine::Ref<TriggerEnterEvent>(detector);
    splash->acidSplashPrefab = engine::Ref<engine::SceneObject>(&Template("Splash"));
    splash->acidSteamPrefab = engine::Ref<engine::SceneObject>(&Template("Steam"));
    engine::ParticleEmitter& bubbles = Template("Bubbles").AddComponent<engine::ParticleEmitter>();
    // Keeps a copied emitter silent by itself, so an emitting copy shows that the splasher started
    // it.
    bubbles.main.playOnEnable = false;
    splash->bubCloudPrefab = engine::Ref<engine::ParticleEmitter>(&bubbles);
    // Gives the splasher its first frame with the references filled in. Enter() raises the
    // detector's event at once, so the splasher has to be listening by then.
    Frames(1);
  }

  // Puts templates in the asset scene, apart from the active one, where the tests look for the
  // copies by the name ending in (Clone).
  static engine::SceneObject& Template(const std::string& name) {
    return engine::SceneObject::CreateIn(engine::World::AssetScene(), name, true);
  }

  // Raises the event by hand, with no physics involved. The object must already have a shape,
  // since the result of the lookup is dereferenced.
  void Enter(engine::SceneObject& object) {
    detector->OnTriggerEntered.Raise(*object.Get<engine::Shape2D>(), detector->Object());
  }

  TriggerEnterEvent* detector = nullptr;
  AcidCorpseSplash* splash = nullptr;
};

TEST_F(AcidCorpseSplashTest, NonCorpseCausesNothing) {
  engine::SceneObject& rock = MakeRoot("Rock");
  // The rock has a collider but no Corpse component, so this is the difference that must stop the
  // splash.
  rock.AddComponent<engine::BoxShape>();
  Enter(rock);
  Frames(3);
  EXPECT_EQ(engine::World::FindByName("Splash(Clone)"), nullptr);
  EXPECT_EQ(engine::World::FindByName("Bubbles(Clone)"), nullptr);
}

TEST_F(AcidCorpseSplashTest, CorpseSplashesIsSlowedThenStillAndFades) {
  engine::SceneObject& dead = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Corpse", false);
  dead.Transform().SetPosition({3.0f, 0.5f, 2.0f});
  engine::Body2D& body = dead.AddComponent<engine::Body2D>();
  // Without gravity, the damping is the only thing that changes the speed set below.
  body.SetGravityScale(0.0f);
  dead.AddComponent<engine::BoxShape>();
  engine::ToolkitSprite& sprite = dead.AddComponent<engine::ToolkitSprite>();
  Corpse& corpse = dead.AddComponent<Corpse>();
  dead.SetActive(true);
  body.SetVelocity({0.0f, -100.0f});
  Enter(dead);

  EXPECT_TRUE(corpse.hitAcid);
  engine::SceneObject* splashCopy = engine::World::FindByName("Splash(Clone)");
  engine::SceneObject* steamCopy = engine::World::FindByName("Steam(Clone)");
  engine::SceneObject* bubbleCopy = engine::World::FindByName("Bubbles(Clone)");
  ASSERT_NE(splashCopy, nullptr);
  ASSERT_NE(steamCopy, nullptr);
  ASSERT_NE(bubbleCopy, nullptr);
  // The splash sits on the pool's top edge, 0 + 2 / 2 = 1, not at the corpse's height of 0.5, and
  // its z of 1.9 is 0.1 less than the corpse's 2. The steam keeps the corpse's x and z.
  EXPECT_FLOAT_EQ(splashCopy->Transform().Position().y, 1.0f);
  EXPECT_FLOAT_EQ(splashCopy->Transform().Position().z, 1.9f);
  EXPECT_FLOAT_EQ(steamCopy->Transform().Position().x, 3.0f);
  EXPECT_FLOAT_EQ(steamCopy->Transform().Position().z, 2.0f);
  EXPECT_TRUE(bubbleCopy->Get<engine::ParticleEmitter>()->IsEmitting());
  // No frame has run since Enter(), so the drop from -100 to -10 happens inside the event itself,
  // before the gradual damping.
  EXPECT_NEAR(body.Velocity().y, -10.0f, 1e-3f);

  // 40 frames of 0.02 s make 0.8 s. Damping is over by then, while the fade that follows it has
  // used about 0.3 of its 1 s, so alpha is still above 0.5.
  Frames(40, 0.02);  // past the 0.5 s of damping
  EXPECT_EQ(body.Type(), engine::BodyType2D::Kinematic);
  EXPECT_GT(sprite.GetColor().a, 0.5f);
  Frames(60, 0.02);
  // At 2 s in total the colour is transparent black: the red, green and blue parts go to 0
  // together with alpha.
  EXPECT_EQ(sprite.GetColor(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));  // past the 1 s fade
  EXPECT_FALSE(bubbleCopy->Get<engine::ParticleEmitter>()->IsEmitting());
  // The copies stay; their templates end themselves.
  EXPECT_NE(engine::World::FindByName("Splash(Clone)"), nullptr);
}

// ---- Player-data gate ----

TEST_F(SceneryEffectsTest, ActivateIfPlayerdataTrueLeavesAnActiveObjectActive) {
  data->SetBool("hasDash", true);
  ActivateIfPlayerdataTrue& gate = MakeRoot("Gate").AddComponent<ActivateIfPlayerdataTrue>();
  // Set after the component is added but before the frame below, in which the gate reads the bool.
  gate.boolName = "hasDash";
  Frames(1);
  EXPECT_TRUE(gate.Object().OwnActive());
  EXPECT_EQ(gate.pd, data);

  // An inactive object never starts, so it stays hidden whatever the bool says.
  engine::SceneObject& hidden = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Hidden", false);
  hidden.AddComponent<ActivateIfPlayerdataTrue>().boolName = "hasDash";
  Frames(1);
  EXPECT_FALSE(hidden.OwnActive());
}

// ---- Text sharpener ----

class TextMeshSharpenerTest : public SceneryEffectsTest {
 protected:
  // The tests do not hand this camera to the sharpener; it carries the main camera tag instead. A
  // half height of 8 makes the view 16 units tall, the 2 * 8 in the expected sizes.
  void SetUp() override {
    SceneryEffectsTest::SetUp();
    engine::Render::SetScreenSize(1920, 1080);
    engine::SceneObject& cameraObject = MakeRoot("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->ortho = true;
    camera->orthoHalfHeight = 8.0f;
  }

  engine::Camera* camera = nullptr;
};

TEST_F(TextMeshSharpenerTest, UsesTheLargerScaleAndFollowsThePixelHeight) {
  engine::SceneObject& object = MakeRoot("Label");
  object.Transform().SetLocalScale({2.0f, 3.0f, 1.0f});
  engine::WorldText& text = object.AddComponent<engine::WorldText>();
  TextMeshSharpener& sharpener = object.AddComponent<TextMeshSharpener>();
  Frames(1);
  // The expected size divides by this height, so nothing below means anything if it differs.
  ASSERT_EQ(camera->PixelHeight(), 1080);
  // World units per pixel, times 8, over the larger of the scales 2 and 3: 16 / 1080 * 8 / 3 is
  // about 0.0395. The font size is then 128 / 0.0395, which comes to 3240, rounded to the nearest
  // whole number before the cast so that a hair below does not become 3239.
  const float size = (2.0f * 8.0f / 1080.0f) * 8.0f / 3.0f;
  EXPECT_FLOAT_EQ(text.characterSize, size);
  EXPECT_EQ(text.fontSize, static_cast<int>(std::nearbyint(128.0f / size)));
  EXPECT_EQ(sharpener.lastPixelHeight, 1080.0f);

  // Only the screen changes here. The sharpener has to notice that the height differs from
  // lastPixelHeight and work the size out again, now about 0.0593.
  engine::Render::SetScreenSize(1280, 720);
  Frames(1);
  EXPECT_EQ(sharpener.lastPixelHeight, 720.0f);
  EXPECT_FLOAT_EQ(text.characterSize, (2.0f * 8.0f / 720.0f) * 8.0f / 3.0f);
}

TEST_F(TextMeshSharpenerTest, ZeroScaleLeavesTheTextAsItIs) {
  engine::SceneObject& object = MakeRoot("Label");
  // The larger scale is the divisor of the size, so 0 would give an infinite character size; the
  // text must keep its values instead.
  object.Transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  engine::WorldText& text = object.AddComponent<engine::WorldText>();
  text.characterSize = 0.5f;
  text.fontSize = 12;
  object.AddComponent<TextMeshSharpener>();
  // Two frames, so that both the first one and a later one are covered.
  Frames(2);
  EXPECT_EQ(text.characterSize, 0.5f);
  EXPECT_EQ(text.fontSize, 12);
}

}  // namespace
