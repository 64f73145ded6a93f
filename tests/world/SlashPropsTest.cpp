/*
 * Exercises breakable props against nail swings, spells and the hero's super dash. Most tests
 * build a prop inactive, fill in its fields, switch it on and step a frame so that it starts, then
 * lay a trigger over it and step again, so the hit arrives through the physics callbacks. The lamp
 * pole tests skip the collider and hand over a hit directly, and the pole top tests drop a body
 * onto a floor. Wherever a result depends on chance, the tests either set minimum equal to maximum
 * or script the random draws before the frame that uses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/HitInstance.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"
#include "tests/world/PropTestKit.h"
#include "world/props/BreakableInfectedVine.h"
#include "world/props/BreakableObject.h"
#include "world/props/BreakablePole.h"
#include "world/props/BreakablePoleSimple.h"
#include "world/props/BreakablePoleTopLand.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr float Pi = 3.14159265358979f;

// Unit vector at an angle measured counter-clockwise from the right, so 0 gives (1, 0) and 90
// gives (0, 1). Multiplied by a speed it is the velocity a flung piece should have.
Vec2 Heading(float degrees) { return {std::cos(degrees * Pi / 180.0f), std::sin(degrees * Pi / 180.0f)}; }

class SlashPropsTest : public worldtest::PropTest {
 protected:
  // A swing or spell collider of `tag` at `position`; a nail swing carries its direction.
  SceneObject& Attack(const std::string& tag, Vec2 position, float direction = 0.0f, bool withMachine = true) {
    // The counter is raised before it is read, so the first attack is "Attack 1" and names stay
    // distinct within a test. The collider is 1 by 1, like the box made in Prop, so the two
    // overlap when their centres are less than 1 apart on both axes.
    SceneObject& o = Box("Attack " + std::to_string(++attacks), position, Vec2(1, 1), 0, true, true,
                         engine::BodyType2D::Kinematic);
    o.tag = tag;
    // Props learn the swing direction from a machine on the attacking object, found under the name
    // set here. Other tags get no machine, so for them the direction argument has no effect.
    // Passing withMachine as false leaves a nail swing without one as well.
    if (tag == "Nail Attack" && withMachine) {
      auto& machine = o.AddComponent<engine::Machine>();
      machine.SetName("damages_enemy");
      // The variable has to be declared before SetFloat below can give it a value. The machine's
      // one state has no transitions, so the machine does nothing but hold the direction.
      machine.Variables().Add("direction", engine::VarType::Float);
      machine.AddState("Idle");
      machine.SetStartState("Idle");
      machine.Variables().SetFloat("direction", direction);
    }
    return o;
  }
  // A prop trigger at `position` carrying T, built inactive and switched on by the caller.
  template <class T>
  T& Prop(const std::string& name, Vec3 position = Vec3(0, 0, 0.004f)) {
    // Created inactive so that the caller can fill in T's fields before T starts. Nothing breaks
    // until the caller calls SetActive(true) and steps a frame; an attack placed earlier would
    // meet a prop that is not ready.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.Transform().SetPosition(position);
    auto& box = o.AddComponent<engine::BoxShape>();
    box.SetSize({1, 1});
    box.SetTrigger(true);
    o.AddComponent<engine::SpriteDraw>();
    // T goes on last, when the trigger box and the sprite it works with are already on the object.
    return o.AddComponent<T>();
  }
  // Requires a Body2D on the object, since the result of Get is dereferenced without a check.
  static Vec2 VelocityOf(const engine::Ref<SceneObject>& o) { return o->Get<engine::Body2D>()->Velocity(); }
  int attacks = 0;
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Pins the edges between the four swing directions. The lower edge belongs to the next direction:
// 44.9 is still right but 45 is up, 135 is left and 225 is down. Down reaches up to 359, so a
// swing just short of a full turn does not wrap round to right.
TEST_F(SlashPropsTest, BreakableObjectUsesTheRecordOfTheSwingDirection) {
  struct Row {
    float direction;
    const char* record;
  };
  const Row rows[] = {{0, "right"}, {44.9f, "right"}, {45, "up"}, {134, "up"}, {135, "left"},
                      {224, "left"}, {225, "down"}, {270, "down"}, {359, "down"}};
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.direction);
    // Pots stand 20 apart, so an attack can touch just the pot of its own row. The position uses i
    // before the increment and the name uses it after, so "Pot 1" stands at x 0 and "Pot 2" at x
    // 20.
    const float x = 20.0f * float(i++);
    auto& prop = Prop<BreakableObject>("Pot " + std::to_string(i), Vec3(x, 0, 0.004f));
    const auto set = [](BreakableObject::Direction& d, float angle) {
      // Equal minimum and maximum take chance out of the fling, which leaves one exact velocity
      // per record.
      d.minFlingAngle = d.maxFlingAngle = angle;
      d.minFlingSpeed = d.maxFlingSpeed = 2.0f;
    };
    set(prop.right, 10);
    set(prop.up, 100);
    set(prop.left, 170);
    set(prop.down, 260);
    SceneObject& shard = Piece("Shard", &prop.Object());
    prop.flingDebris = {engine::Ref<SceneObject>(&shard)};
    prop.Object().SetActive(true);
    // Gives the pot a frame to start before the swing appears on it.
    Frames(1);
    Attack("Nail Attack", Vec2(x - 0.5f, 0), row.direction);
    Frames(1);
    ASSERT_TRUE(prop.Activated());
    const float angle = std::string(row.record) == "right" ? 10.0f
                        : std::string(row.record) == "up"  ? 100.0f
                        : std::string(row.record) == "left" ? 170.0f
                                                            : 260.0f;
    // The record's speed of 2 is multiplied by 6 for a nail swing. For "up" that is 12 along 100
    // degrees, about (-2.08, 11.82).
    ExpectNear(VelocityOf(engine::Ref<SceneObject>(&shard)), Heading(angle) * 2.0f * 6.0f, row.record);
    // A broken pot hides its sprite while its object stays in the scene, which is why it can still
    // be asked for components here.
    EXPECT_FALSE(prop.Object().Get<engine::SpriteDraw>()->Enabled());
  }
}

TEST_F(SlashPropsTest, BreakableObjectPlacesItsEffectsAndShakesTheCamera) {
  SceneObject& cams = SceneObject::Create("_GameCameras");
  auto& cameras = cams.AddComponent<GameCameras>();
  engine::Machine& shake = Listener(cams, "EnemyKillShake", "CameraShake");
  cameras.cameraShakeFSM = engine::Ref<engine::Machine>(&shake);
  SceneObject& objectEffect = Template("Object Effect");
  // A width of 2 instead of 1 tells a mirrored scale from a fixed one: the spawned copy has to
  // show -2, so the template's size must survive the flip.
  objectEffect.Transform().SetLocalScale(Vec3(2, 1, 1));
  SceneObject& midpointEffect = Template("Midpoint Effect");
  SceneObject& downEffect = Template("Down Effect");
  auto& prop = Prop<BreakableObject>("Pot", Vec3(0, 0, 0.004f));
  prop.objectNailEffectPrefab = engine::Ref<SceneObject>(&objectEffect);
  prop.midpointNailEffectPrefab = engine::Ref<SceneObject>(&midpointEffect);
  prop.down.effectPrefab = engine::Ref<SceneObject>(&downEffect);
  prop.down.scale = Vec3(1, 2, 1);
  prop.down.rotation = Vec3(0, 0, 45);
  prop.Object().AddComponent<engine::SoundSource>().playOnEnable = false;
  // Two clips are offered and one shot is expected further down, so a break picks one of them and
  // does not play the whole list.
  prop.cutSound = {engine::Ref<engine::SoundClip>(Clip("Cut A")), engine::Ref<engine::SoundClip>(Clip("Cut B"))};
  prop.Object().SetActive(true);
  Frames(1);
  Attack("Nail Attack", Vec2(0.5f, 0.2f), 270.0f);  // from the right of the pot, swinging down
  Frames(1);
  ASSERT_TRUE(prop.Activated());
  ASSERT_EQ(Spawned(&objectEffect).size(), 1u);
  EXPECT_FLOAT_EQ(Spawned(&objectEffect)[0]->Transform().LocalScale().x, -2.0f) << "facing away from the swing";
  ASSERT_EQ(Spawned(&midpointEffect).size(), 1u);
  // Halfway between the pot at (0, 0) and the swing at (0.5, 0.2). The depth is halved too, from
  // the pot's 0.004 to 0.002.
  EXPECT_EQ(Spawned(&midpointEffect)[0]->Transform().Position(), Vec3(0.25f, 0.1f, 0.002f));
  ASSERT_EQ(Spawned(&downEffect).size(), 1u);
  const engine::Transform& down = Spawned(&downEffect)[0]->Transform();
  EXPECT_EQ(down.LocalScale(), Vec3(1, 2, 1));
  EXPECT_NEAR(down.LocalEuler().z, 45.0f, 1e-3f);
  EXPECT_EQ(prop.Object().Get<engine::SoundSource>()->OneShots().size(), 1u);
  EXPECT_EQ(Heard(shake), 1);

  // The pot is already broken when this second swing overlaps it, so the shake count must stay at
  // 1.
  Attack("Nail Attack", Vec2(0, 0), 0.0f);
  Frames(1);
  EXPECT_EQ(Heard(shake), 1) << "once per visit";
}

// Covers hits that fit none of the four direction ranges: a spell, which carries no direction, and
// nail swings of 360 and 400 degrees. All fall back to the up record, but with different strength,
// 1 for the spell and 6 for the nail.
TEST_F(SlashPropsTest, BreakableObjectUnderASpellOrAWildSwingFlingsByItsUpwardRecord) {
  struct Row {
    const char* tag;
    float direction;
    float magnitude;
  };
  int i = 0;
  for (const Row& row : {Row{"Hero Spell", 0, 1}, Row{"Nail Attack", 360, 6}, Row{"Nail Attack", 400, 6}}) {
    SCOPED_TRACE(std::string(row.tag) + " " + std::to_string(row.direction));
    const float x = 20.0f * float(i++);
    auto& prop = Prop<BreakableObject>("Pot " + std::to_string(i), Vec3(x, 0, 0.004f));
    prop.up.minFlingAngle = prop.up.maxFlingAngle = 90.0f;
    prop.up.minFlingSpeed = prop.up.maxFlingSpeed = 3.0f;
    // A direction of 360 could be mistaken for 0, a swing to the right. With the right record
    // aimed along 0 degrees, using it by mistake could not pass the upward check.
    prop.right.minFlingAngle = prop.right.maxFlingAngle = 0.0f;
    SceneObject& shard = Piece("Shard", &prop.Object());
    prop.flingDebris = {engine::Ref<SceneObject>(&shard)};
    prop.Object().SetActive(true);
    Frames(1);
    // The log is emptied for each row, so a message left by an earlier pot cannot satisfy or spoil
    // the check below.
    log.Clear();
    Attack(row.tag, Vec2(x, 0), row.direction);
    Frames(1);
    ASSERT_TRUE(prop.Activated());
    // The up record points at 90 degrees with speed 3, so the shard leaves at (0, 3) under the
    // spell and at (0, 18) under a nail swing.
    ExpectNear(VelocityOf(engine::Ref<SceneObject>(&shard)), Vec2(0, 3.0f * row.magnitude), "upwards");
    // No spell effect is assigned to any of these pots. The notice must therefore appear in the
    // spell row and stay out of the two nail rows, which do not look for that effect.
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "No spell hit effect assigned to: Pot " + std::to_string(i)),
              std::string(row.tag) == "Hero Spell");
  }
}

// Depth decides whether a prop takes part at all. The props at z 1.5 and -1.2 lie too far out on
// either side and switch themselves off when they start, while the pot at z 1.0 stays on.
TEST_F(SlashPropsTest, PropsFarFromThePlayPlaneOrHitByOthersStayWhole) {
  auto& far = Prop<BreakableObject>("Far Pot", Vec3(0, 0, 1.5f));
  far.Object().AddComponent<engine::SoundSource>().playOnEnable = false;
  far.Object().SetActive(true);
  auto& farPole = Prop<BreakablePoleSimple>("Far Pole", Vec3(5, 0, -1.2f));
  farPole.Object().SetActive(true);
  auto& nearPot = Prop<BreakableObject>("Near Pot", Vec3(10, 0, 1.0f));
  nearPot.Object().SetActive(true);
  Frames(1);
  EXPECT_FALSE(far.Enabled());
  // The pot switches off its collider and its sound along with itself, so the swing placed on it
  // later has nothing to touch.
  EXPECT_FALSE(far.Object().Get<engine::BoxShape>()->Enabled());
  EXPECT_FALSE(far.Object().Get<engine::SoundSource>()->Enabled());
  EXPECT_FALSE(farPole.Enabled());
  EXPECT_TRUE(nearPot.Enabled()) << "1.004 from the plane is within reach";
  Attack("Nail Attack", Vec2(0, 0), 0.0f);
  Attack("Nail Attack", Vec2(5, 0), 0.0f);
  // The near pot is switched on and touched, so here it is the tag alone that keeps it whole.
  Attack("Enemy", Vec2(10, 0), 0.0f);
  Frames(2);
  EXPECT_FALSE(far.Activated());
  EXPECT_FALSE(farPole.Activated());
  EXPECT_FALSE(nearPot.Activated()) << "an untagged collider is ignored";
}

TEST_F(SlashPropsTest, PoleTopFliesOnlyForSidewaysSwingsAndSpells) {
  struct Row {
    const char* tag;
    float direction;
    float side;  // 0: nothing happens
  };
  // The side is the sign of the top's horizontal speed. Right covers 0 up to but not including 45,
  // and left covers 135 up to but not including 225. Swings between those ranges leave the pole
  // standing. A spell topples it to the right whatever direction the row gives.
  const Row rows[] = {{"Nail Attack", 0, 1},  {"Nail Attack", 44, 1},   {"Nail Attack", 45, 0},
                      {"Nail Attack", 90, 0}, {"Nail Attack", 135, -1}, {"Nail Attack", 224, -1},
                      {"Nail Attack", 225, 0}, {"Nail Attack", 270, 0}, {"Hero Spell", 270, 1},
                      {"HeroBox", 0, 0}};
  SceneObject& slash = Template("Pole Slash");
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + " " + std::to_string(row.direction));
    const float x = 20.0f * float(i++);
    auto& pole = Prop<BreakablePoleSimple>("Pole " + std::to_string(i), Vec3(x, 0, 0));
    SceneObject& bottom = SceneObject::Create("Bottom");
    bottom.Transform().SetParent(&pole.Transform(), false);
    bottom.SetActive(false);
    SceneObject& top = Piece("Top", &pole.Object());
    pole.bottom = engine::Ref<SceneObject>(&bottom);
    pole.top = engine::Ref<SceneObject>(&top);
    pole.slashEffectPrefab = engine::Ref<SceneObject>(&slash);
    auto& source = pole.Object().AddComponent<engine::SoundSource>();
    source.playOnEnable = false;
    source.clip = engine::Ref<engine::SoundClip>(Clip("Snap"));
    pole.Object().SetActive(true);
    Frames(1);
    // The slash template is shared by all rows and its copies pile up, so the check below compares
    // against the count before this hit and not against 1.
    const size_t slashesBefore = Spawned(&slash).size();
    Attack(row.tag, Vec2(x, 0), row.direction);
    // Top angle, slash turn, pitch.
    engine::Random::Script({0.5f, 0.5f, 0.5f});
    Frames(1);
    if (row.side == 0.0f) {
      // A pole that ignores the swing draws nothing, so the unused values are dropped here;
      // otherwise they would feed the next row.
      engine::Random::ClearScript();
      EXPECT_FALSE(pole.Activated());
      EXPECT_FALSE(top.OwnActive());
      EXPECT_TRUE(pole.Object().Get<engine::SpriteDraw>()->Enabled());
      continue;
    }
    EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
    EXPECT_TRUE(pole.Activated());
    EXPECT_TRUE(bottom.OwnActive());
    EXPECT_TRUE(top.OwnActive());
    EXPECT_FALSE(pole.Object().Get<engine::SpriteDraw>()->Enabled());
    // A draw of 0.5 gives a top angle of 50 degrees. At speed 17 that is about (10.93, 13.02), and
    // a left swing mirrors the x part to -10.93.
    const Vec2 heading = Heading(50.0f);
    ExpectNear(top.Get<engine::Body2D>()->Velocity(), Vec2(row.side * 17.0f * heading.x, 17.0f * heading.y), "top");
    ASSERT_EQ(Spawned(&slash).size(), slashesBefore + 1);
    const engine::Transform& effect = Spawned(&slash).back()->Transform();
    (void)effect;
    EXPECT_TRUE(source.IsPlaying());
    // The middle draw of 0.5 leaves the clip at its natural pitch.
    EXPECT_FLOAT_EQ(source.pitch, 1.0f);
  }
}

TEST_F(SlashPropsTest, MissingSwingMachineReadsAsARightwardSwing) {
  auto& pole = Prop<BreakablePoleSimple>("Pole");
  pole.Object().SetActive(true);
  Frames(1);
  Attack("Nail Attack", Vec2(0, 0), 0.0f, false);
  Frames(1);
  // Breaking is the evidence: an upward or downward reading would have left the pole standing, as
  // the direction table of the previous test shows.
  EXPECT_TRUE(pole.Activated());
}

// The vine reacts to the hero's body in one case only, tag "HeroBox" while the super dash flag is
// set. The last row shows that the flag alone is not enough, because a collider tagged "Player"
// does nothing even during a dash.
TEST_F(SlashPropsTest, VineBurstsUnderASwingASpellOrASuperDashOnly) {
  HeroController& h = WaitingHero();
  struct Row {
    const char* tag;
    bool superDashing;
    bool breaks;
  };
  const Row rows[] = {{"HeroBox", false, false}, {"HeroBox", true, true}, {"Nail Attack", false, true},
                      {"Hero Spell", false, true}, {"Player", true, false}};
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + (row.superDashing ? " dashing" : ""));
    h.cState->superDashing = row.superDashing;
    const float x = 20.0f * float(i++);
    auto& vine = Prop<BreakableInfectedVine>("Vine " + std::to_string(i), Vec3(x, 0, 0));
    // The blob starts active and the splash inactive, so a burst has to change both, and a vine
    // left alone must change neither.
    SceneObject& blob = SceneObject::Create("Blob");
    blob.Transform().SetParent(&vine.Transform(), false);
    SceneObject& splash = SceneObject::Create("Splash");
    splash.Transform().SetParent(&vine.Transform(), false);
    splash.SetActive(false);
    vine.blobs = {engine::Ref<SceneObject>(&blob)};
    vine.effects = {engine::Ref<SceneObject>(&splash)};
    vine.Object().SetActive(true);
    Frames(1);
    Attack(row.tag, Vec2(x, 0), 0.0f);
    Frames(1);
    EXPECT_EQ(vine.Activated(), row.breaks);
    EXPECT_EQ(blob.OwnActive(), !row.breaks);
    EXPECT_EQ(splash.OwnActive(), row.breaks);
  }
  h.cState->superDashing = false;
}

class PoleTest : public SlashPropsTest {
 protected:
  // Unlike Prop, this switches the pole on itself, so the fields are already set when it starts
  // and the caller only has to step a frame. No collider is added, because these tests call Hit
  // directly. The impact template is kept in a member so that its spawned copies can be counted.
  BreakablePole& Pole(Vec3 position = Vec3()) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Lamp Pole", false);
    o.Transform().SetPosition(position);
    auto& sprite = o.AddComponent<engine::SpriteDraw>();
    auto& pole = o.AddComponent<BreakablePole>();
    pole.spriteRenderer = engine::Ref<engine::SpriteDraw>(&sprite);
    pole.brokenSprite = engine::Asset<engine::Sprite>(engine::Sprite::Create({}, engine::Rect{0, 0, 4, 4}));
    impact = &Template("Slash Impact");
    pole.slashImpactPrefab = engine::Ref<SceneObject>(impact);
    SceneObject& top = Piece("Pole Top", &o);
    pole.top = engine::Ref<engine::Body2D>(top.Get<engine::Body2D>());
    o.SetActive(true);
    return pole;
  }
  static HitInstance Blow(float direction) {
    HitInstance hit;
    hit.Direction = direction;
    hit.MagnitudeMultiplier = 1.0f;
    return hit;
  }
  SceneObject* impact = nullptr;
};

TEST_F(PoleTest, SidewaysHitsBreakThePoleEveryTime) {
  BreakablePole& pole = Pole(Vec3(3, 2, 0));
  Frames(1);
  engine::Body2D& top = *pole.top;
  pole.Hit(Blow(90.0f));
  pole.Hit(Blow(270.0f));
  EXPECT_FALSE(top.Object().OwnActive()) << "up and down hits pass";
  EXPECT_TRUE(pole.Enabled());

  // Impact turn, top angle in [40, 60).
  engine::Random::Script({0.5f, 0.0f});
  pole.Hit(Blow(0.0f));
  EXPECT_TRUE(top.Object().OwnActive());
  ExpectNear(top.Velocity(), Heading(40.0f) * 17.0f, "a right hit sends the top up-right");
  EXPECT_EQ(pole.spriteRenderer->sprite, pole.brokenSprite);
  EXPECT_FALSE(pole.Enabled());
  ASSERT_EQ(Spawned(impact).size(), 1u);
  EXPECT_EQ(Spawned(impact)[0]->Transform().Position(), Vec3(3, 2, 0)) << "at the pole";
  // Compared as an angle difference because a tiny negative turn may be read back as nearly 360.
  EXPECT_NEAR(engine::Math::DeltaAngle(Spawned(impact)[0]->Transform().Euler().z, 0.0f), 0.0f, 1e-3f);

  // The pole is switched off by now and is hit again. For a left hit, 0.999 picks the last whole
  // degree below 140, hence 139. Mirroring the right-hand range would have given 121 instead.
  engine::Random::Script({0.0f, 0.999f});
  pole.Hit(Blow(180.0f));
  ExpectNear(top.Velocity(), Heading(139.0f) * 17.0f, "a second, left hit repeats the break");
  EXPECT_EQ(Spawned(impact).size(), 2u);
}

// Off the play plane the pole switches itself off, but a switched-off component still takes
// hits, so a sideways blow still breaks it.
TEST_F(PoleTest, PoleFarFromThePlaneIsSwitchedOffAndStillBreaks) {
  BreakablePole& pole = Pole(Vec3(0, 0, -2.0f));
  Frames(1);
  EXPECT_FALSE(pole.Enabled());
  pole.Hit(Blow(0.0f));
  EXPECT_EQ(pole.spriteRenderer->sprite, pole.brokenSprite);
  EXPECT_TRUE(pole.top->Object().OwnActive());
  ASSERT_EQ(Spawned(impact).size(), 1u);
  EXPECT_EQ(Spawned(impact)[0]->Transform().Position(), Vec3(0, 0, -2.0f)) << "at the pole";
}

class PoleTopTest : public SlashPropsTest {
 protected:
  // A falling top at `rotation` above a terrain floor; it lands within a few frames.
  BreakablePoleTopLand& Top(float rotation, float x) {
    // The floor is 1 high and centred at y -1, so its top lies at -0.5. The 0.4 high piece starts
    // at y 0.2 with its underside at 0 when level, which leaves it half a unit to fall.
    Box("Floor", Vec2(x, -1), Vec2(4, 1), 8);
    SceneObject& o = Box("Top", Vec2(x, 0.2f), Vec2(0.4f, 0.4f), 0, false, true);
    o.Transform().SetEuler(Vec3(0, 0, rotation));
    o.Get<engine::Body2D>()->SetVelocity({0, -4});
    // Without this the piece could turn on its way down or on contact, and the angle under test
    // would no longer be the angle at landing.
    o.Get<engine::Body2D>()->SetFixedRotation(true);
    auto& land = o.AddComponent<BreakablePoleTopLand>();
    land.effects = {engine::Ref<SceneObject>(dust)};
    return land;
  }
  // The base fixture is set up first, so the template is created in a world that is ready. Top
  // reads dust, so it may be called only after this.
  void SetUp() override {
    SlashPropsTest::SetUp();
    dust = &Template("Land Dust");
  }
  SceneObject* dust = nullptr;
};

TEST_F(PoleTopTest, TopSettlesOnlyWhenLandingUpsideDown) {
  struct Row {
    float rotation;
    bool settles;
  };
  int i = 0;
  // Upside down means a turn of 180 degrees with some tolerance: 15 degrees to either side still
  // settles, while lying on its side at 90 or standing upright at 0 does not.
  for (const Row& row : {Row{180, true}, Row{165, true}, Row{195, true}, Row{90, false}, Row{0, false}}) {
    SCOPED_TRACE(row.rotation);
    const size_t dustBefore = Spawned(dust).size();
    BreakablePoleTopLand& top = Top(row.rotation, 20.0f * float(i++));
    Frames(10);
    engine::Body2D& body = *top.Object().Get<engine::Body2D>();
    // Settling freezes the piece: it becomes kinematic, leaves the simulation and loses its speed.
    // A piece that landed any other way stays a simulated body and raises no dust.
    EXPECT_EQ(body.Simulated(), !row.settles);
    EXPECT_EQ(body.Type() == engine::BodyType2D::Kinematic, row.settles);
    ASSERT_EQ(Spawned(dust).size(), dustBefore + (row.settles ? 1u : 0u));
    if (row.settles) {
      EXPECT_EQ(body.Velocity(), Vec2());
      EXPECT_FLOAT_EQ(Spawned(dust).back()->Transform().Position().z, 0.0f);
      EXPECT_NEAR(Spawned(dust).back()->Transform().Position().y, -0.5f, 0.05f) << "on the floor's top";
    }
  }
}

}  // namespace
