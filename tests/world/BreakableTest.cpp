/*
 * Checks breakable props by building small object trees in code, fixing the random draws and
 * reading back velocities, spawned copies, active flags, heard events and logged errors. A shared
 * fixture makes the effect templates and builds crates; a test then usually runs a frame so the
 * prop starts, breaks it by a blow or directly, and compares the result. Scripted random numbers
 * are consumed in call order, so a test's list must match the order of draws in the prop. A
 * derived fixture stores a broken state beforehand and checks that the prop comes back broken. The
 * closing test loads a JSON room and checks that stored field names reach the matching members.
 */
#include "world/props/Breakable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/HitTaker.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Variant.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "persistence/PersistentBoolItem.h"
#include "persistence/SceneData.h"
#include "tests/support/DataFolder.h"
#include "tests/world/PropTestKit.h"
#include "world/pickups/HealthCocoon.h"
#include "world/props/AutoZSorter.h"
#include "world/props/BlurControl.h"
#include "world/props/BreakableInfectedVine.h"
#include "world/props/BreakableObject.h"
#include "world/props/BreakablePole.h"
#include "world/props/BreakablePoleSimple.h"
#include "world/props/BreakablePoleTopLand.h"
#include "world/props/BreakableWithExternalDebris.h"
#include "world/props/DestructibleProp.h"
#include "world/props/GateSnap.h"
#include "world/props/MaskByYPos.h"
#include "world/props/RandomScale.h"
#include "world/props/RestBenchTilt.h"
#include "world/props/SendStateMachineEventOnEnable.h"
#include "world/props/SetParticleScale.h"
#include "world/props/SetRandomSpriteId.h"
#include "world/props/SetZ.h"
#include "world/props/SetZRandom.h"
#include "world/props/SpinSelf.h"
#include "world/props/SpriteTweenColorNeutral.h"
#include "world/props/TextOrderingLayer.h"
#include "world/props/DebrisPiece.h"
#include "world/props/IExternalDebris.h"
#include "world/props/Probability.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr float Pi = 3.14159265358979f;

// Turns an angle in degrees into a unit vector, so an expected velocity can be written as heading
// times speed: 0 gives (1, 0), 90 gives (0, 1) up to float rounding.
Vec2 Heading(float degrees) { return {std::cos(degrees * Pi / 180.0f), std::sin(degrees * Pi / 180.0f)}; }

// Compares by component with a tolerance, because the float sine and cosine behind the expected
// values are not exact: the cosine of 90 degrees comes out as a tiny non-zero number.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Directions are degrees counted counter-clockwise from the right: 0 is a blow to the right, 90
// up, 180 left, 270 down. Damage is fixed at 1, since these tests vary direction, kind and
// multiplier instead. Without a source the hit carries an empty reference.
HitInstance Blow(float direction, AttackTypes kind = AttackTypes::Nail, float magnitude = 1.0f,
                 SceneObject* source = nullptr) {
  HitInstance hit;
  hit.AttackType = kind;
  hit.Direction = direction;
  hit.MagnitudeMultiplier = magnitude;
  hit.DamageDealt = 1;
  hit.Source = engine::Ref<SceneObject>(source);
  return hit;
}

class BreakableTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    dustRegular = &Template("Dust Regular");
    dustDown = &Template("Dust Down");
    strike = &Template("Strike");
    nailHit = &Template("Nail Hit");
    spellHit = &Template("Spell Hit");
  }

  // A crate at `position` with a box collider, one whole part, one remnant part and two debris
  // pieces under it, and its effect templates; it starts on the next frame.
  Breakable& Crate(Vec3 position = Vec3(), const std::string& name = "Crate", bool activate = true) {
    // The object is made inactive so that the collider, parts and templates are all in place
    // before it is switched on. Passing activate as false leaves it off, which lets a test add
    // further components, such as the saved-state item, before the prop wakes.
    SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.Transform().SetPosition(position);
    o.AddComponent<engine::BoxShape>().SetSize({1, 1});
    // The order of attachment gives fixed child indexes: the whole part is 0, the remnant 1 and
    // the debris pieces 2 and 3. The test for props far from the play plane looks parts up by
    // these numbers, so a new child belongs at the end.
    SceneObject& whole = engine::SceneObject::Create("Whole");
    whole.Transform().SetParent(&o.Transform(), false);
    SceneObject& remnant = engine::SceneObject::Create("Remnant");
    remnant.Transform().SetParent(&o.Transform(), false);
    auto& b = o.AddComponent<Breakable>();
    b.wholeParts = {engine::Ref<SceneObject>(&whole)};
    b.remnantParts = {engine::Ref<SceneObject>(&remnant)};
    b.debrisParts = {engine::Ref<SceneObject>(&Piece("Debris 1", &o)), engine::Ref<SceneObject>(&Piece("Debris 2", &o))};
    b.dustHitRegularPrefab = engine::Ref<SceneObject>(dustRegular);
    b.dustHitDownPrefab = engine::Ref<SceneObject>(dustDown);
    b.strikeEffectPrefab = engine::Ref<SceneObject>(strike);
    b.nailHitEffectPrefab = engine::Ref<SceneObject>(nailHit);
    b.spellHitEffectPrefab = engine::Ref<SceneObject>(spellHit);
    if (activate) o.SetActive(true);
    return b;
  }
  // Dereferences without a check, so the entry at this index must be set and must carry a body. A
  // test that inserts an empty entry into debrisParts must not ask for that index.
  static engine::Body2D& DebrisBody(const Breakable& b, int i) { return *b.debrisParts[i]->Get<engine::Body2D>(); }
  // The angle may come back wrapped, for instance as 300 for -60, which is why callers compare it
  // through DeltaAngle and not by plain subtraction.
  static float DebrisRotation(const Breakable& b, int i) { return b.debrisParts[i]->Transform().LocalEuler().z; }

  SceneObject* dustRegular = nullptr;
  SceneObject* dustDown = nullptr;
  SceneObject* strike = nullptr;
  SceneObject* nailHit = nullptr;
  SceneObject* spellHit = nullptr;
};

// Breaks a separate crate for each row, because a broken prop ignores further blows. Scripting the
// extremes of both draws makes the two pieces reveal the ends of the angle range and of the speed
// range, 10 to 17, in a single break.
TEST_F(BreakableTest, BlowDirectionChoosesFlingRangeOffsetMultiplierAndDust) {
  struct Row {
    float direction;
    float flingMin, flingMax;
    float angleOffset;  // after the blow, from the default -60
    float speedFactor;  // on top of the hit's multiplier of 2
    bool downDust;
    Vec3 dustEuler;
  };
  const Vec3 side(0, 90, 270);
  // The direction is rounded to a quarter turn, with ties going to the even quarter: 45 / 90 = 0.5
  // gives 0 (right), 135 / 90 = 1.5 and 225 / 90 = 2.5 both give 2 (left), and 315 / 90 = 3.5
  // gives 4, which wraps to 0. In the same way -90 gives -1, which wraps to 3 (down).
  const Row rows[] = {
      {0, 30, 70, -60, 1, false, side},
      {45, 30, 70, -60, 1, false, side},  // half way: the even quarter, right
      {90, 70, 110, 0, 1.5f, false, {270, 90, 270}},
      {135, 120, 160, 60, 1, false, {180, 90, 270}},  // half way: the even quarter, left
      {180, 120, 160, 60, 1, false, {180, 90, 270}},
      {225, 120, 160, 60, 1, false, {180, 90, 270}},  // half way: left again
      {270, 160, 380, 0, 1, true, {-72.5f, -180, -180}},
      {-90, 160, 380, 0, 1, true, {-72.5f, -180, -180}},
      {315, 30, 70, -60, 1, false, side},  // half way: wraps to right
  };
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE("direction " + std::to_string(row.direction));
    Breakable& b = Crate(Vec3(10.0f * float(i++), 0, 0));
    Frames(1);
    SceneObject* dustTemplate = row.downDust ? dustDown : dustRegular;
    SceneObject* otherDust = row.downDust ? dustRegular : dustDown;
    // Dust from the crates of earlier rows is still counted as spawned, so the test compares
    // against the number before the blow instead of expecting exactly one copy.
    const size_t dustBefore = Spawned(dustTemplate).size();
    const size_t otherBefore = Spawned(otherDust).size();
    // The nail-hit effect's turn, then angle and speed for each of the two pieces.
    engine::Random::Script({0.5f, 0.0f, 1.0f, 1.0f, 0.0f});
    b.Hit(Blow(row.direction, AttackTypes::Nail, 2.0f));
    // An empty script shows that the break drew at least the five listed numbers. If a draw were
    // dropped, a number would be left over here; if the order changed, the velocities below would
    // differ.
    EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
    EXPECT_TRUE(b.IsBroken());
    // For the upward row this is 2 x 1.5 = 3, so the first piece leaves at 70 degrees with speed
    // 17 x 3 = 51 and the second at 110 degrees with speed 10 x 3 = 30.
    const float m = 2.0f * row.speedFactor;
    ExpectNear(DebrisBody(b, 0).Velocity(), Heading(row.flingMin) * 17.0f * m, "first piece: lowest angle, top speed");
    ExpectNear(DebrisBody(b, 1).Velocity(), Heading(row.flingMax) * 10.0f * m, "second piece: highest angle, least speed");
    EXPECT_NEAR(engine::Math::DeltaAngle(DebrisRotation(b, 0), row.angleOffset), 0.0f, 1e-3f);
    const std::vector<SceneObject*> dust = Spawned(dustTemplate);
    ASSERT_EQ(dust.size(), dustBefore + 1);
    EXPECT_EQ(Spawned(otherDust).size(), otherBefore);
    // Compares whole rotations instead of Euler angles, since different Euler triples can describe
    // the same orientation. The newest copy is expected at the end of the list.
    EXPECT_LT(engine::Quat::Angle(dust.back()->Transform().Rotation(), engine::Quat::Euler(row.dustEuler)), 0.05f);
    EXPECT_EQ(dust.back()->Transform().Position(), b.Transform().Position() + Vec3(0, 0.5f, 0));
  }
}

TEST_F(BreakableTest, SpellHitShowsOnlyTheSpellEffectButFlingsByItsDirection) {
  Breakable& b = Crate(Vec3(2, 3, 0));
  Frames(1);
  // Four numbers suffice here, two for each piece, because no nail-hit effect is made and so its
  // turn is not drawn. Zeros select the low ends: angle 70 and speed 10, which the multiplier of 3
  // raises to 30.
  engine::Random::Script({0.0f, 0.0f, 0.0f, 0.0f});
  b.Hit(Blow(90.0f, AttackTypes::Spell, 2.0f));
  const std::vector<SceneObject*> spells = Spawned(spellHit);
  ASSERT_EQ(spells.size(), 1u);
  EXPECT_EQ(spells[0]->Transform().Position(), Vec3(2, 3, 0.0031f));
  EXPECT_TRUE(Spawned(strike).empty());
  EXPECT_TRUE(Spawned(nailHit).empty());
  ExpectNear(DebrisBody(b, 0).Velocity(), Heading(70.0f) * 10.0f * 3.0f, "upward: multiplier 2 x 1.5");
}

TEST_F(BreakableTest, AcidHitPlacesTheNailEffectAsFromBelowButFlingsByTheRealDirection) {
  SceneObject& acid = SceneObject::Create("Acid");
  acid.Transform().SetPosition(Vec3(4, 2, 0));
  Breakable& b = Crate();
  Frames(1);
  // Effect turn at the low end of the upward range, then angle and speed of both pieces.
  engine::Random::Script({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  // The source stands at (4, 2) and the crate at the origin, so the effect belongs at the midpoint
  // (2, 1). The blow's multiplier of 3 must not reach the debris: the expected speed is the plain
  // minimum of 10, not 30.
  b.Hit(Blow(0.0f, AttackTypes::Acid, 3.0f, &acid));
  ASSERT_EQ(Spawned(strike).size(), 1u);
  const std::vector<SceneObject*> hits = Spawned(nailHit);
  ASSERT_EQ(hits.size(), 1u);
  const engine::Transform& effect = hits[0]->Transform();
  EXPECT_EQ(effect.Position(), Vec3(2, 1, 0)) << "between the source and the prop";
  EXPECT_NEAR(effect.LocalEuler().z, 70.0f, 1e-3f) << "the upward turn of a blow at 90 degrees";
  EXPECT_FLOAT_EQ(effect.LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(effect.LocalScale().y, 1.5f);
  ExpectNear(DebrisBody(b, 0).Velocity(), Heading(30.0f) * 10.0f, "rightward range, multiplier 1");
  EXPECT_EQ(Spawned(dustRegular).size(), 1u);
}

TEST_F(BreakableTest, NailHitEffectFacesTheBlow) {
  struct Row {
    float angle;
    float turn;  // at the middle of its range
    float scaleX;
  };
  // A leftward blow is shown by mirroring the effect with a negative x scale and no turn, while
  // upward and downward blows keep the scale positive and turn the effect by 90 or 270 degrees.
  for (const Row& row : {Row{0, 0, 1.5f}, Row{90, 90, 1.5f}, Row{180, 0, -1.5f}, Row{270, 270, 1.5f}}) {
    SCOPED_TRACE(row.angle);
    // One draw is needed for the turn. With 0.5 it lands in the middle of the range, so a blow at
    // 90 turns the effect by exactly 90, where a draw of 0 would give 70.
    engine::Random::Script({0.5f});
    engine::Transform* t = Breakable::SpawnNailHitEffect(nailHit, Vec3(1, 1, 0), row.angle);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(engine::Math::DeltaAngle(t->LocalEuler().z, row.turn), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, row.scaleX);
  }
  // An empty template is an accepted input: nothing is spawned and the caller gets null, so code
  // that uses the returned transform has to check it.
  EXPECT_EQ(Breakable::SpawnNailHitEffect(nullptr, Vec3(), 0.0f), nullptr);
}

TEST_F(BreakableTest, PropFarFromThePlayPlaneBecomesInertScenery) {
  struct Row {
    float z;
    bool inert;
  };
  // The limit itself is inclusive: at a depth of exactly 1 or -1 the prop still breaks, and the
  // sign makes no difference.
  for (const Row& row : {Row{1.5f, true}, Row{-1.5f, true}, Row{1.0f, false}, Row{-1.0f, false}}) {
    SCOPED_TRACE(row.z);
    Breakable& b = Crate(Vec3(0, 0, row.z));
    // The object is fetched before the frame runs, because an inert prop no longer has its
    // Breakable afterwards and the reference b must not be used from then on.
    SceneObject& o = b.Object();
    Frames(1);
    EXPECT_EQ(o.Get<Breakable>() == nullptr, row.inert);
    EXPECT_EQ(o.Get<engine::BoxShape>()->Enabled(), !row.inert);
    // The blow goes through the object and not through the component, so the same call works for
    // both outcomes. Afterwards an inert prop still shows its whole part and keeps its debris
    // hidden, and a live one shows the reverse.
    HitTaker::Hit(&o, Blow(0.0f));
    EXPECT_EQ(o.Transform().Child(0)->Object().OwnActive(), row.inert) << "the whole part";
    EXPECT_EQ(o.Transform().Child(2)->Object().OwnActive(), !row.inert) << "a debris piece";
  }
}

TEST_F(BreakableTest, BreakSendsHitTwiceForwardsBreakShakesAndLogsEmptyEntries) {
  engine::Machine& shake = CameraShake();
  SceneObject& receiver = SceneObject::Create("Receiver");
  engine::Machine& hits = Listener(receiver, "HIT");
  Breakable& b = Crate();
  engine::Machine& own = Listener(b.Object(), "BREAK");
  b.hitEventReciever = engine::Ref<SceneObject>(&receiver);
  b.forwardBreakEvent = true;
  // The empty entry goes between the two real pieces, moving the second to index 2. That proves
  // that the break logs the gap and carries on, where stopping at it would leave index 2 inactive.
  b.debrisParts.insert(b.debrisParts.begin() + 1, engine::Ref<SceneObject>());
  b.remnantParts.emplace_back();
  auto& renderer = b.Object().AddComponent<engine::SpriteDraw>();
  b.wholeRenderer = engine::Ref<engine::Renderer>(&renderer);
  // The prop starts in this frame, after the receiver, listeners, empty entries and renderer have
  // been set up, and it hides its remnants at that point.
  Frames(1);
  ASSERT_FALSE(b.remnantParts[0]->OwnActive()) << "remnants hidden at start";
  b.BreakSelf();
  EXPECT_EQ(Heard(hits), 2) << "once with the static parts, once after the sounds";
  EXPECT_EQ(Heard(own), 1);
  EXPECT_EQ(Heard(shake), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unassigned debris part in Crate"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unassigned remnant part in Crate"));
  EXPECT_TRUE(b.debrisParts[2]->OwnActive()) << "the entry after the empty one still flies";
  EXPECT_FALSE(renderer.Enabled());
  EXPECT_FALSE(b.Object().Get<engine::BoxShape>()->Enabled());
  EXPECT_FALSE(b.wholeParts[0]->OwnActive());
  EXPECT_TRUE(b.remnantParts[0]->OwnActive());

  // Both ways of breaking are tried again on the same prop. The counters must stay at their
  // earlier values, so neither the events nor the camera shake can repeat.
  b.BreakSelf();
  b.Hit(Blow(0.0f));
  EXPECT_EQ(Heard(hits), 2) << "a broken prop ignores further blows";
  EXPECT_EQ(Heard(shake), 1);
}

TEST_F(BreakableTest, MirroredPropMirrorsItsAngleOffset) {
  Breakable& b = Crate();
  // The mirroring has to be set before the first frame, because the prop turns its default offset
  // of -60 into 60 when it starts.
  b.Transform().SetLocalScale(Vec3(-1, 1, 1));
  Frames(1);
  EXPECT_FLOAT_EQ(b.angleOffset, 60.0f);
  // A leftward blow negates the offset, here from 60 back to -60, while an unmirrored crate goes
  // from -60 to 60. The random angle and speed need no script, as only the piece's rotation is
  // checked.
  b.Hit(Blow(180.0f));
  EXPECT_NEAR(engine::Math::DeltaAngle(DebrisRotation(b, 0), -60.0f), 0.0f, 1e-3f) << "a left blow mirrors it back";
}

TEST_F(BreakableTest, ContentsAreAChildSwitchedOnOrACopySpawnedOnce) {
  SceneObject& voice = VoiceTemplate();
  Breakable& withChild = Crate(Vec3(0, 0, 0), "Jar");
  SceneObject& inside = SceneObject::Create("Inside");
  inside.Transform().SetParent(&withChild.Transform(), false);
  // Switched off first, so that finding it active after the break proves the break did it. As a
  // child of the prop it is used in place, which is why no spawned copy of it may exist.
  inside.SetActive(false);
  withChild.containingParticles = {{engine::Ref<SceneObject>(&inside), 1.0f}};
  Breakable& withTemplate = Crate(Vec3(5, 0, 0), "Urn");
  SceneObject& essence = Template("Essence");
  // This object lies outside the prop's tree, so it serves as a template: the break must leave it
  // switched off and place one active copy at the urn's position.
  withTemplate.containingParticles = {{engine::Ref<SceneObject>(&essence), 1.0f}};
  withTemplate.audioSourcePrefab = engine::Ref<engine::SoundSource>(voice.Get<engine::SoundSource>());
  withTemplate.breakAudioEvent.Clip = engine::Ref<engine::SoundClip>(Clip("Crack"));
  Frames(1);
  withChild.BreakSelf();
  withTemplate.BreakSelf();
  EXPECT_TRUE(inside.ActiveInTree());
  EXPECT_TRUE(Spawned(&inside).empty());
  const std::vector<SceneObject*> copies = Spawned(&essence);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(copies[0]->ActiveInTree());
  EXPECT_EQ(copies[0]->Transform().Position(), Vec3(5, 0, 0));
  EXPECT_FALSE(essence.OwnActive()) << "a spawned copy is switched on, not its template";
  EXPECT_EQ(Spawned(&voice).size(), 1u) << "the break sound";
}

// The same template is listed both as the contents and in the fling register. The first break sets
// the template's own active flag, and the later breaks must still produce running copies from a
// template in that state.
TEST_F(BreakableTest, RegisterTemplateSwitchedOnStillFlingsCopiesOnLaterBreaks) {
  SceneObject& geo = Template("Geo Small", true);
  Breakable::FlingObject entry;
  entry.referenceObject = engine::Ref<SceneObject>(&geo);
  entry.spawnMin = 2;
  entry.spawnMax = 2;
  // Equal minimum and maximum values for count, speed and angle, together with a zero origin
  // variation, make the outcome exact without a script: two pieces at the prop's position, moving
  // straight up at speed 5.
  entry.speedMin = entry.speedMax = 5.0f;
  entry.angleMin = entry.angleMax = 90.0f;
  entry.originVariation = Vec2(0, 0);
  std::vector<Breakable*> props;
  for (int i = 0; i < 3; ++i) {
    Breakable& b = Crate(Vec3(float(i) * 4.0f, 1, 0), "Chest " + std::to_string(i));
    b.containingParticles = {{engine::Ref<SceneObject>(&geo), 1.0f}};
    b.flingObjectRegister = {entry};
    // Without debris pieces, what flies out of the chest comes from the register entry alone.
    b.debrisParts.clear();
    props.push_back(&b);
  }
  Frames(1);
  props[0]->BreakSelf();
  EXPECT_TRUE(geo.OwnActive()) << "the template's flag is set";
  EXPECT_FALSE(geo.ActiveInTree()) << "but a template never runs";
  ASSERT_EQ(Spawned(&geo).size(), 2u);
  // Returning the first two copies lets the next breaks mix reused and newly made ones. Four
  // pieces are then needed and two are waiting, so two more must be created from the switched-on
  // template.
  for (SceneObject* piece : Spawned(&geo)) ObjectPool::Recycle(piece);
  Frames(1);

  props[1]->BreakSelf();
  props[2]->BreakSelf();
  const std::vector<SceneObject*> copies = Spawned(&geo);
  ASSERT_EQ(copies.size(), 4u) << "two reused, two new copies of the now active template";
  int atSecond = 0;
  int atThird = 0;
  for (SceneObject* copy : copies) {
    EXPECT_TRUE(copy->ActiveInTree());
    const Vec3 p = copy->Transform().Position();
    // The pieces are counted by position because the order of the copies is not part of the check.
    // The second chest stands at x = 4 and the third at x = 8, and two pieces must appear at each.
    atSecond += p == Vec3(4, 1, 0) ? 1 : 0;
    atThird += p == Vec3(8, 1, 0) ? 1 : 0;
    ExpectNear(copy->Get<engine::Body2D>()->Velocity(), Vec2(0, 5), "the impulse of the register entry");
  }
  EXPECT_EQ(atSecond, 2);
  EXPECT_EQ(atThird, 2);
  Frames(2);
  for (SceneObject* copy : copies) EXPECT_GT(copy->Transform().Position().y, 1.0f) << "and they fly";
}

TEST_F(BreakableTest, ProbabilityPicksByRankedRunningSums) {
  SceneObject& a = Template("A");
  SceneObject& b = Template("B");
  using Entry = Probability::ProbabilityGameObject;
  const auto ref = [](SceneObject& o) { return engine::Ref<SceneObject>(&o); };
  EXPECT_EQ(Probability::GetRandomGameObjectByProbability({}), nullptr);
  const std::vector<Entry> single = {{ref(a), 0.0f}};
  EXPECT_EQ(Probability::GetRandomGameObjectByProbability(single), &a) << "one entry, whatever its probability";
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);

  const std::vector<Entry> zeros = {{ref(a), 0.0f}, {ref(b), 0.0f}};
  // With a total of zero no running sum can rise above the draw, so whatever the number, the
  // choice falls through to the last entry in the ranking.
  for (float u : {0.0f, 0.5f, 1.0f}) {
    engine::Random::Script({u});
    EXPECT_EQ(Probability::GetRandomGameObjectByProbability(zeros), &b) << "the entry that sorts last, u " << u;
  }
  // Ranked B (1) then A (3); total 4: draws below 1 land on B.
  const std::vector<Entry> weighted = {{ref(a), 3.0f}, {ref(b), 1.0f}};
  struct Row {
    float u;
    SceneObject* expected;
  };
  // The draw is scaled by the total of 4. So 0.2 becomes 0.8, below B's sum of 1, and picks B;
  // 0.25 becomes exactly 1, which is no longer below it, and picks A. A draw of 1.0 reaches the
  // total and still gives A instead of nothing.
  for (const Row& row : {Row{0.0f, &b}, Row{0.2f, &b}, Row{0.25f, &a}, Row{1.0f, &a}}) {
    engine::Random::Script({row.u});
    EXPECT_EQ(Probability::GetRandomGameObjectByProbability(weighted), row.expected) << "u " << row.u;
  }
}

// Prepares the tests in which a prop shares its object with a PersistentBoolItem and its state
// passes through the saved scene data.
class BreakableRestoreTest : public BreakableTest {
 protected:
  void SetUp() override {
    BreakableTest::SetUp();
    // Drops the shared scene data, so a state stored by one test cannot restore a prop in another
    // that uses the same id.
    SceneData::instance(nullptr);
    manager->AddComponent<GameManager>().waitForManualLevelStart = true;
  }
};

TEST_F(BreakableRestoreTest, RestoredBrokenPropShowsRemnantsWithOneHitAndNothingElse) {
  // The state is found by id and scene name. The item added below is given no id, so the stored
  // one has to equal the object's name, and the record must be saved before the object is switched
  // on.
  auto stored = std::make_shared<PersistentBoolData>();
  stored->id = "Crate";
  stored->sceneName = engine::World::ActiveScene().Name();
  stored->activated = true;
  SceneData::instance().SaveMyState(stored);

  engine::Machine& shake = CameraShake();
  SceneObject& receiver = SceneObject::Create("Receiver");
  engine::Machine& hits = Listener(receiver, "HIT");
  SceneObject& voice = VoiceTemplate();
  // Left inactive so that the saved-state item, receiver and sound are present when the object
  // wakes.
  Breakable& b = Crate(Vec3(), "Crate", false);
  b.Object().AddComponent<PersistentBoolItem>();
  b.hitEventReciever = engine::Ref<SceneObject>(&receiver);
  b.audioSourcePrefab = engine::Ref<engine::SoundSource>(voice.Get<engine::SoundSource>());
  b.breakAudioEvent.Clip = engine::Ref<engine::SoundClip>(Clip("Crack"));
  b.Object().SetActive(true);
  Frames(2);

  EXPECT_TRUE(b.IsBroken());
  EXPECT_TRUE(b.remnantParts[0]->OwnActive());
  EXPECT_FALSE(b.wholeParts[0]->OwnActive());
  EXPECT_FALSE(b.Object().Get<engine::BoxShape>()->Enabled());
  // A live break sends HIT twice, the second time after the sounds. A restored prop skips the
  // sounds, camera shake and flying debris, so a single HIT remains.
  EXPECT_EQ(Heard(hits), 1);
  EXPECT_EQ(Heard(shake), 0);
  EXPECT_TRUE(Spawned(&voice).empty());
  for (const auto& piece : b.debrisParts) EXPECT_FALSE(piece->OwnActive());
  // A restored prop counts as broken already, so breaking it must not send the event again.
  b.BreakSelf();
  EXPECT_EQ(Heard(hits), 1);
}

TEST_F(BreakableRestoreTest, WholePropReportsItsStateWhenAsked) {
  Breakable& b = Crate(Vec3(), "Crate", false);
  auto& item = b.Object().AddComponent<PersistentBoolItem>();
  b.Object().SetActive(true);
  Frames(1);
  // Starts as the opposite of the expected answer, so that reading false proves the prop wrote to
  // it. That false in turn makes the check after the break meaningful.
  bool value = true;
  item.OnGetSaveState.Raise(value);
  EXPECT_FALSE(value);
  b.BreakSelf();
  item.OnGetSaveState.Raise(value);
  EXPECT_TRUE(value);
}

// The flag's item may start before the prop on its object, and so restore the broken state
// before the prop's own start: that start must not undo it.
TEST_F(BreakableRestoreTest, AStateRestoredBeforeThePropsOwnStartSurvivesIt) {
  // Pairs a way of building a prop with a check of how it looks, so that unrelated prop types can
  // run through the same loop. The builders capture nothing and therefore convert to plain
  // function pointers.
  struct Row {
    const char* name;
    // Adds the prop to `o` (which already holds its item) and answers whether the player sees
    // it broken and still.
    std::function<bool()> (*addProp)(SceneObject& o, engine::SoundClip* sound);
  };
  const Row rows[] = {
      {"a broken crate still shows its remnants",
       [](SceneObject& o, engine::SoundClip*) -> std::function<bool()> {
         o.AddComponent<engine::BoxShape>().SetSize({1, 1});
         SceneObject& whole = SceneObject::Create("Whole");
         whole.Transform().SetParent(&o.Transform(), false);
         SceneObject& remnant = SceneObject::Create("Remnant");
         remnant.Transform().SetParent(&o.Transform(), false);
         auto& b = o.AddComponent<Breakable>();
         b.wholeParts = {engine::Ref<SceneObject>(&whole)};
         b.remnantParts = {engine::Ref<SceneObject>(&remnant)};
         // The returned check holds references to objects in the scene, so it may be called only
         // while they exist; the loop below finishes with it before moving to the next row.
         return [&b, &whole, &remnant] { return b.IsBroken() && remnant.OwnActive() && !whole.OwnActive(); };
       }},
      {"a burst cocoon never sweats",
       [](SceneObject& o, engine::SoundClip* sound) -> std::function<bool()> {
         auto& source = o.AddComponent<engine::SoundSource>();
         // Automatic playback is switched off, so that the cocoon's own sounds are what the check
         // of played one-shots is about.
         source.playOnEnable = false;
         auto& cocoon = o.AddComponent<HealthCocoon>();
         cocoon.moveSound = engine::Ref<engine::SoundClip>(sound);
         return [&cocoon, &source] { return cocoon.activated && source.OneShots().empty(); };
       }},
  };
  engine::SoundClip* sweat = Clip("Cocoon Move");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Built from the row's name, so the two rows have separate saved states and neither can
    // restore the other's prop.
    const std::string id = std::string("Prop ") + row.name;
    auto stored = std::make_shared<PersistentBoolData>();
    stored->id = id;
    stored->sceneName = engine::World::ActiveScene().Name();
    stored->activated = true;
    SceneData::instance().SaveMyState(stored);
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), id, false);
    // Added before the prop, which gives the item the chance to start first and deliver the broken
    // state while the prop has not started yet.
    o.AddComponent<PersistentBoolItem>();
    const std::function<bool()> looksBroken = row.addProp(o, sweat);
    o.SetActive(true);
    // Every frame for longer than the longest wait between two sweats.
    int frame = 0;
    // 400 steps of 0.02 cover 8 seconds. The check runs after every step, so a brief flash of the
    // whole prop is caught too, and leaving early keeps the failing frame's number for the
    // message.
    for (; frame < 400; ++frame) {
      Frames(1, 0.02);
      if (!looksBroken()) break;
    }
    EXPECT_EQ(frame, 400) << "it looked whole or moved at frame " << frame;
  }
}

// Records each fresh piece it is asked to prepare.
class CountingDebris final : public engine::Component, public IExternalDebris {
 public:
  // Shared by all instances, because the prop creates the pieces itself and the test holds no
  // reference to them beforehand. A test that reads it must reset it first.
  static inline int prepared = 0;
  void InitExternalDebris() override { ++prepared; }
};

TEST_F(BreakableTest, ExternalDebrisIsMadeFreshPreparedPlacedAndFlung) {
  SceneObject& chunk = Template("Chunk", true);
  chunk.SetActive(true);  // templates never run, whatever their flag
  chunk.AddComponent<CountingDebris>();
  SceneObject& variantA = Template("Variant A", true);
  SceneObject& variantB = Template("Variant B", true);
  CountingDebris::prepared = 0;

  SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Pot", false);
  o.Transform().SetPosition(Vec3(3, 3, 0));
  auto& b = o.AddComponent<BreakableWithExternalDebris>();
  b.debrisPrefabPositionVariance = 0.5f;
  // The second entry asks for four pieces but names no template, so it must add nothing. Two
  // chunks and one variant give the three debris parts expected below.
  b.externalDebris = {{engine::Ref<SceneObject>(&chunk), 2}, {engine::Ref<SceneObject>(), 4}};
  BreakableWithExternalDebris::WeightedExternalDebrisItem first;
  first.weight = 1.0f;
  first.Value = {engine::Ref<SceneObject>(&variantA), 1};
  BreakableWithExternalDebris::WeightedExternalDebrisItem second;
  second.weight = 1.0f;
  second.Value = {engine::Ref<SceneObject>(&variantB), 1};
  b.externalDebrisVariants = {first, second};
  o.SetActive(true);
  // Offsets of the two chunks, the variant draw (lands on the second), the variant's offset.
  engine::Random::Script({0.0f, 1.0f, 1.0f, 0.0f, 0.75f, 0.5f, 0.5f});
  // Each offset is -0.5 + u, so the first chunk's draws 0 and 1 move it from (3, 3) to (2.5, 3.5),
  // and the second's 1 and 0 to (3.5, 2.5). The draw 0.75 of a total weight of 2 is 1.5, past the
  // first variant's 1, which selects the second. The last two draws of 0.5 mean no offset.
  Frames(1);
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
  ASSERT_EQ(b.debrisParts.size(), 3u);
  // Counts two for three pieces, as the variant template has no component that wants preparing.
  EXPECT_EQ(CountingDebris::prepared, 2);
  EXPECT_EQ(b.debrisParts[0]->Transform().Position(), Vec3(2.5f, 3.5f, 0));
  EXPECT_EQ(b.debrisParts[1]->Transform().Position(), Vec3(3.5f, 2.5f, 0));
  EXPECT_EQ(b.debrisParts[2]->name, "Variant B(Clone)");
  EXPECT_EQ(b.debrisParts[2]->Transform().Position(), Vec3(3, 3, 0));
  for (const auto& piece : b.debrisParts) {
    // The pieces are made when the prop starts but stay hidden until the break switches them on.
    EXPECT_FALSE(piece->OwnActive());
    EXPECT_FALSE(ObjectPool::IsSpawned(piece.Get())) << "fresh instances, not pooled";
  }
  b.BreakSelf();
  for (const auto& piece : b.debrisParts) EXPECT_TRUE(piece->ActiveInTree());
}

TEST_F(BreakableTest, DebrisPieceLaunchesAndSpinsOncePerUse) {
  SceneObject& piece = Piece("Shard");
  piece.AddComponent<engine::BoxShape>().SetSize({0.2f, 0.2f});  // a shape gives the body its inertia
  auto& debris = piece.AddComponent<DebrisPiece>();
  debris.randomStartRotation = true;
  piece.Transform().SetPosition(Vec3(0, 0, 0.5f));
  // The start rotation takes one draw, here 0.25 x 360 = 90 degrees. It must be scripted before
  // the piece is switched on, because the launch happens inside that call and needs no frame.
  engine::Random::Script({0.25f});
  piece.SetActive(true);
  EXPECT_TRUE(debris.DidLaunch());
  // The launch replaces the depth of 0.5 set above instead of adding to it.
  EXPECT_FLOAT_EQ(piece.Transform().Position().z, 0.015f);
  EXPECT_NEAR(piece.Transform().LocalEuler().z, 90.0f, 1e-3f);
  // The spin depends on the sideways speed, so the velocity is set between the launch and the
  // frames that apply the spin. Moving right must give a negative, clockwise turn.
  piece.Get<engine::Body2D>()->SetVelocity({3, 0});
  engine::Random::Script({1.0f});
  Frames(2);
  EXPECT_TRUE(debris.DidSpin());
  EXPECT_NEAR(piece.Transform().Position().z, 0.015f + 0.000999f, 1e-6f);
  EXPECT_LT(piece.Get<engine::Body2D>()->AngularVelocity(), 0.0f) << "torque against the sideways speed";
  // Switching the piece off clears both flags, so a reused piece launches and spins again the next
  // time it is switched on.
  piece.SetActive(false);
  EXPECT_FALSE(debris.DidLaunch());
  EXPECT_FALSE(debris.DidSpin());

  SceneObject& bare = SceneObject::Create("Bare Shard");
  // The missing body is reported as soon as the component is added to the active object, without a
  // frame having to run.
  bare.AddComponent<DebrisPiece>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing Rigidbody2D on Bare Shard"));
}

}  // namespace

// Stands at global scope, which is why the unnamed namespace is closed before it and reopened
// after it. The body is empty because the type has no stored fields.
REFLECT_TYPE(CountingDebris, engine::Component) {}

namespace {

// A room written as a scene file: the stored field names and kinds of the props.
constexpr const char* PropRoom = R"({"objects": [
  {"name": "Crate", "components": [
     {"type": "BoxShape", "fields": {}},
     {"type": "Breakable", "fields": {
        "angleOffset": -30, "effectOffset": [0, 1, 0], "flingSpeedMax": 12, "forwardBreakEvent": true,
        "debrisParts": [{"ref": "Crate/Plank"}],
        "containingParticles": [{"prefab": {"ref": "Crate/Gem"}, "probability": 2}],
        "flingObjectRegister": [{"referenceObject": {"ref": "Crate/Gem"}, "spawnMin": 3, "originVariation": [1, 0]}]}}],
   "children": [{"name": "Gem", "active": false}, {"name": "Plank", "active": false}]},
  {"name": "Wall", "components": [{"type": "BreakableWithExternalDebris", "fields": {
     "debrisPrefabPositionVariance": 0.25,
     "externalDebris": [{"Prefab": null, "Count": 2}],
     "externalDebrisVariants": [{"weight": 2, "Value": {"Prefab": null, "Count": 3}}]}}]},
  {"name": "Pot", "components": [{"type": "BreakableObject", "fields": {
     "attackMagnitude": 4, "up": {"minFlingSpeed": 7, "scale": [2, 2, 1]}}}]},
  {"name": "Pole", "components": [{"type": "Body2D", "fields": {}},
                                  {"type": "BreakablePoleSimple", "fields": {"speed": 20}},
                                  {"type": "BreakableInfectedVine", "fields": {"spatterAmount": 9}},
                                  {"type": "BreakablePole", "fields": {"inertForegroundThreshold": 2}},
                                  {"type": "BreakablePoleTopLand", "fields": {"angleMin": 170}},
                                  {"type": "DebrisPiece", "fields": {"spinFactor": 4}},
                                  {"type": "DestructibleProp", "fields": {}}]},
  {"name": "Deco", "components": [{"type": "RandomScale", "fields": {"minScale": 1, "maxScale": 1, "scaleOnEnable": true}},
                                  {"type": "SetZ", "fields": {"z": 0.5, "dontRandomize": true}},
                                  {"type": "SetZRandom", "fields": {"zMin": 0.1, "zMax": 0.1}},
                                  {"type": "AutoZSorter", "fields": {"spacing": 1}},
                                  {"type": "GateSnap", "fields": {"snapX": 1}},
                                  {"type": "SetParticleScale", "fields": {"grandParent": true}},
                                  {"type": "SpinSelf", "fields": {"spinFactor": -3}},
                                  {"type": "SpriteTweenColorNeutral", "fields": {"Duration": 0.5}},
                                  {"type": "TextOrderingLayer", "fields": {}},
                                  {"type": "MaskByYPos", "fields": {"yPos": 3}},
                                  {"type": "SetRandomSpriteId", "fields": {}},
                                  {"type": "SendStateMachineEventOnEnable", "fields": {"eventName": "DECO ON"}}]},
  {"name": "Bench", "components": [{"type": "RestBenchTilt", "fields": {"tilt": -3.5}},
                                   {"type": "BlurControl", "fields": {"value": 0.4}}]}
]})";

class PropSceneFileTest : public worldtest::PropTest {
 protected:
  // Points the engine at this test's own folder. The override reads data_, so it must not be
  // called before the fixture is fully constructed; set-up, which runs after construction, meets
  // that.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = PropTest::Config();
    config.dataFolder = data_.Path();
    return config;
  }
  testsupport::DataFolder data_{"props"};
};

TEST_F(PropSceneFileTest, SceneFileSetsThePropsStoredFields) {
  // The file must exist before the load, and its base name must match the scene name passed to it.
  data_.Write("scenes/Prop_Room.json", PropRoom);
  engine::Scenes::Load("Prop_Room", engine::LoadMode::Additive);
  Frames(1);
  // Checked before any field, so a problem while reading the room stops the test here and shows
  // the last logged text instead of a confusing mismatch further down.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Texts().empty() ? "" : log.Texts().back());
  SceneObject* crate = engine::World::FindByName("Crate");
  ASSERT_NE(crate, nullptr);
  const Breakable& b = *crate->Get<Breakable>();
  EXPECT_FLOAT_EQ(b.angleOffset, -30.0f);
  EXPECT_EQ(b.effectOffset, Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(b.flingSpeedMax, 12.0f);
  EXPECT_TRUE(b.forwardBreakEvent);
  ASSERT_EQ(b.debrisParts.size(), 1u);
  // The reference is written as a path from the root object, and it must resolve even though the
  // plank is an inactive child.
  EXPECT_EQ(b.debrisParts[0]->name, "Plank");
  ASSERT_EQ(b.containingParticles.size(), 1u);
  EXPECT_EQ(b.containingParticles[0].prefab->name, "Gem");
  EXPECT_FLOAT_EQ(b.containingParticles[0].probability, 2.0f);
  ASSERT_EQ(b.flingObjectRegister.size(), 1u);
  EXPECT_EQ(b.flingObjectRegister[0].spawnMin, 3);
  EXPECT_EQ(b.flingObjectRegister[0].spawnMax, 30) << "unlisted fields keep the defaults of a new entry";
  EXPECT_EQ(b.flingObjectRegister[0].originVariation, Vec2(1, 0));

  const auto& wall = *engine::World::FindByName("Wall")->Get<BreakableWithExternalDebris>();
  EXPECT_FLOAT_EQ(wall.debrisPrefabPositionVariance, 0.25f);
  ASSERT_EQ(wall.externalDebrisVariants.size(), 1u);
  EXPECT_FLOAT_EQ(wall.externalDebrisVariants[0].weight, 2.0f);
  EXPECT_EQ(wall.externalDebrisVariants[0].Value.Count, 3);
  // The file asks for two pieces and a variant of three, all with null templates. The prop has
  // already started by now, so an empty list shows that null templates are skipped and not stored
  // as empty entries.
  EXPECT_TRUE(wall.debrisParts.empty()) << "empty templates make nothing";

  const auto& pot = *engine::World::FindByName("Pot")->Get<BreakableObject>();
  EXPECT_FLOAT_EQ(pot.attackMagnitude, 4.0f);
  EXPECT_FLOAT_EQ(pot.up.minFlingSpeed, 7.0f);
  // The file sets the minimum and the scale of this nested group but not the maximum, which must
  // keep its default of 4. Reading a group therefore overwrites the listed members and leaves the
  // others alone.
  EXPECT_FLOAT_EQ(pot.up.maxFlingSpeed, 4.0f);
  EXPECT_EQ(pot.up.scale, Vec3(2, 2, 1));

  // Several prop components share this object, so each lookup by type also shows that its
  // component was created and received its own field.
  SceneObject& pole = *engine::World::FindByName("Pole");
  EXPECT_FLOAT_EQ(pole.Get<BreakablePoleSimple>()->speed, 20.0f);
  EXPECT_EQ(pole.Get<BreakableInfectedVine>()->spatterAmount, 9);
  EXPECT_FLOAT_EQ(pole.Get<BreakablePole>()->inertForegroundThreshold, 2.0f);
  EXPECT_FLOAT_EQ(pole.Get<BreakablePoleTopLand>()->angleMin, 170.0f);
  EXPECT_FLOAT_EQ(pole.Get<DebrisPiece>()->spinFactor, 4.0f);

  SceneObject& deco = *engine::World::FindByName("Deco");
  EXPECT_TRUE(deco.Get<RandomScale>()->scaleOnEnable);
  EXPECT_FLOAT_EQ(deco.Get<SetZ>()->z, 0.5f);
  EXPECT_FLOAT_EQ(deco.Get<GateSnap>()->snapX, 1.0f);
  EXPECT_FLOAT_EQ(deco.Get<SpinSelf>()->spinFactor, -3.0f);
  EXPECT_FLOAT_EQ(deco.Get<SpriteTweenColorNeutral>()->Duration, 0.5f);
  EXPECT_FLOAT_EQ(deco.Get<MaskByYPos>()->yPos, 3.0f);
  EXPECT_EQ(deco.Get<SendStateMachineEventOnEnable>()->eventName, "DECO ON");

  SceneObject& bench = *engine::World::FindByName("Bench");
  EXPECT_FLOAT_EQ(bench.Get<BlurControl>()->value, 0.4f);
  RestBenchTilt& tilt = *bench.Get<RestBenchTilt>();
  EXPECT_FLOAT_EQ(tilt.GetTilt(), -3.5f);
  // Machines read the tilt by name.
  const std::optional<engine::Variant> read = engine::CallMethod(tilt, "GetTilt");
  // Two layers can be empty: the call has no value if it cannot be made, and the conversion has
  // none if the result is not a number. The first is asserted, because the next line dereferences
  // it.
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->AsFloat(), std::optional<float>(-3.5f));
}

}  // namespace
