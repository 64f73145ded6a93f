/*
 * Checks a pooled geo piece from its spawn to its return: when it can be collected, what it pays,
 * when it goes back, and how the count of live pieces drives a cap check in a state machine. Tests
 * finish a template's settings before the first spawn, since the copies are made from it then.
 * Most of them move a copy onto a trigger box to begin an overlap, then read the player data, the
 * log, the piece's flags and the pool's spawned count. The geo multiplier and the live count are
 * static, so they can carry over between tests.
 */
#include "world/pickups/GeoControl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "bossrush/BossSceneController.h"
#include "foundation/ObjectPool.h"
#include "foundation/ObjectPoolExtensions.h"
#include "engine/core/Destroy.h"
#include "engine/core/World.h"
#include "hero/HeroController.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "tests/support/SpriteClips.h"
#include "tests/world/PickupsTestKit.h"
#include "world/pickups/CheckGeoCap.h"

namespace {

using engine::Body2D;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class GeoControlTest : public worldtest::PickupsTest {
 protected:
  void SetUp() override {
    PickupsTest::SetUp();
    // The hero stands far from the origin, where pieces and boxes meet, so a pickup comes from the
    // "HeroBox" trigger that a test places and not from the hero's own position.
    MakeHero(Vec3(50, 50, 0));
  }
  void TearDown() override {
    // The multiplier is static and outlives the fixture. Left at 3, it would make a 25 piece pay
    // 75 in the next test.
    PlayerData::VOTW_geoMul = 1;
    PickupsTest::TearDown();
  }

  // A weightless piece template of `type` with one pickup sound of `soundSeconds`.
  SceneObject& Geo(int type, double soundSeconds = 0.5) {
    SceneObject& t = Template("Geo");
    t.AddComponent<Body2D>().SetGravityScale(0.0f);
    t.AddComponent<engine::BoxShape>().SetSize({0.3f, 0.3f});
    t.AddComponent<engine::SpriteDraw>();
    t.AddComponent<engine::SoundSource>().playOnEnable = false;
    GeoControl& geo = t.AddComponent<GeoControl>();
    geo.type = type;
    geo.pickupSounds = {engine::Ref<engine::SoundClip>(&Clip("Geo Pickup", soundSeconds))};
    return t;
  }
  // The pool copies the template as it is at the first spawn.
  GeoControl& Spawn(SceneObject& prefab, Vec3 at) {
    // Both counts are asked because a pool with all its copies out has nothing pooled, yet must
    // not be created a second time.
    if (ObjectPool::CountPooled(&prefab) == 0 && ObjectPool::CountSpawned(&prefab) == 0) {
      ObjectPool::CreatePool(&prefab, 4, false);
    }
    SceneObject* copy = ObjectPool::Spawn(&prefab, at);
    EXPECT_NE(copy, nullptr);
    return *copy->Get<GeoControl>();
  }
  static void Move(GeoControl& piece, Vec2 to) { piece.Object().Get<Body2D>()->SetPosition(to); }
  // Waits out the pickup delay away from everything, then moves the piece onto `area`.
  void TouchAfterDelay(GeoControl& piece, const SceneObject& area) {
    // 0.3 s outlasts the quarter second in which touches are ignored. Moving the piece first would
    // begin the overlap too early, and staying inside would not make it count later.
    Run(0.3);
    const Vec3 p = area.Transform().Position();
    Move(piece, Vec2(p.x, p.y));
    Step1(2);
  }
};

TEST_F(GeoControlTest, ATouchWithinTheFirstQuarterSecondIsIgnoredUntilANewOverlap) {
  SceneObject& box = TriggerBox("HeroBox", Vec3(0, 0, 0));
  SceneObject& prefab = Geo(0);
  GeoControl& piece = Spawn(prefab, Vec3(0, 0, 0));
  // The piece lies in the box from its spawn, so its one overlap begins inside the delay. After
  // 0.6 s the delay is long over, yet staying inside collects nothing: a pickup needs a new
  // beginning.
  Run(0.6);
  EXPECT_EQ(data->geo, 0) << "the overlap began before collection was allowed";
  EXPECT_FALSE(piece.activated);
  EXPECT_TRUE(piece.Object().ActiveInTree());

  // Leaving ends the overlap and coming back begins another, now after the delay. Without the
  // steps between the two moves, the simulation would see the piece at (0, 0) all along.
  Move(piece, Vec2(5, 0));
  Step1(2);
  Move(piece, Vec2(0, 0));
  Step1(2);
  EXPECT_EQ(data->geo, 1);
  EXPECT_TRUE(piece.activated);
  (void)box;
}

TEST_F(GeoControlTest, TheHeroGetsTheSizesValueTimesTheGeoMultiplier) {
  struct Row {
    int type;
    int multiplier;
    int geo;
  };
  // Types 0, 1 and 2 are worth 1, 5 and 25. A type outside that range is brought to the nearest
  // end: 7 counts as 2 and pays 25, while -3 counts as 0 and pays 1 x 2 = 2.
  const Row rows[] = {{2, 1, 25}, {2, 3, 75}, {1, 1, 5}, {7, 1, 25}, {-3, 2, 2}};
  SceneObject& box = TriggerBox("HeroBox", Vec3(0, 0, 0));
  for (const Row& row : rows) {
    SCOPED_TRACE("type " + std::to_string(row.type) + " x" + std::to_string(row.multiplier));
    data->geo = 0;
    PlayerData::VOTW_geoMul = row.multiplier;
    GeoControl& piece = Spawn(Geo(row.type), Vec3(5, 0, 0));
    TouchAfterDelay(piece, box);
    EXPECT_EQ(data->geo, row.geo);
  }
}

TEST_F(GeoControlTest, ACollectedPieceReturnsToThePoolWhenItsSoundEnds) {
  SceneObject& box = TriggerBox("HeroBox", Vec3(0, 0, 0));
  SceneObject& prefab = Geo(0, 0.5);
  GeoControl& piece = Spawn(prefab, Vec3(5, 0, 0));
  TouchAfterDelay(piece, box);
  ASSERT_TRUE(piece.activated);
  const engine::SoundSource& source = *piece.Object().Get<engine::SoundSource>();
  ASSERT_EQ(source.OneShots().size(), 1u);
  EXPECT_EQ(source.OneShots()[0].clip->name, "Geo Pickup");
  EXPECT_FALSE(piece.Object().Get<engine::SpriteDraw>()->Enabled()) << "hidden at once";
  // The two steps in TouchAfterDelay have used up to 0.04 s of the 0.5 s sound. This wait ends at
  // 0.44 s at most, before the clip is over, and the next one takes the total to at least 0.55 s.
  Run(0.4);
  EXPECT_EQ(Spawned(prefab), 1) << "still waiting for the sound";
  Run(0.15);
  EXPECT_EQ(Spawned(prefab), 0);
}

TEST_F(GeoControlTest, AMissingPickupClipIsLoggedAndThePieceGoesBackAtOnce) {
  SceneObject& box = TriggerBox("HeroBox", Vec3(0, 0, 0));
  SceneObject& prefab = Geo(1);
  // The list has one entry that refers to no clip. The piece logs the error and has no sound to
  // wait for, so it is back in the pool a step later.
  prefab.Get<GeoControl>()->pickupSounds = {engine::Ref<engine::SoundClip>()};
  GeoControl& piece = Spawn(prefab, Vec3(5, 0, 0));
  TouchAfterDelay(piece, box);
  EXPECT_EQ(data->geo, 5) << "the geo is given all the same";
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"GeoControl encountered missing audio!"});
  Step1();
  EXPECT_EQ(Spawned(prefab), 0);
}

TEST_F(GeoControlTest, APieceInAcidDissolvesForTheEffectsDurationPlusLifetimeAndGivesNothing) {
  SceneObject& acid = TriggerBox("Acid", Vec3(0, 0, 0));
  SceneObject& prefab = Geo(2);
  SceneObject& effect = SceneObject::CreateIn(engine::World::AssetScene(), "Acid Effect", false);
  effect.Transform().SetParent(&prefab.Transform(), false);
  auto& emitter = effect.AddComponent<engine::ParticleEmitter>();
  // One second of emission plus 0.5 s of particle life makes 1.5 s until the piece goes back. With
  // up to 0.04 s spent in the touch, 1.4 s more is still inside that, and a further 0.15 s is past
  // it.
  emitter.main.duration = 1.0f;
  emitter.main.startLifetime = engine::RangeCurve(0.5f);
  emitter.main.loop = false;
  prefab.Get<GeoControl>()->acidEffect = engine::Ref<engine::ParticleEmitter>(&emitter);

  GeoControl& piece = Spawn(prefab, Vec3(5, 0, 0));
  const engine::ParticleEmitter* own = piece.acidEffect.Get();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own, &emitter) << "the copy points at its own effect";
  EXPECT_FALSE(own->Object().OwnActive()) << "switched off while loose";
  TouchAfterDelay(piece, acid);
  EXPECT_TRUE(own->Object().OwnActive());
  EXPECT_EQ(data->geo, 0);
  EXPECT_TRUE(piece.Object().Get<engine::SoundSource>()->OneShots().empty());
  Run(1.4);
  EXPECT_EQ(Spawned(prefab), 1);
  Run(0.15);
  EXPECT_EQ(Spawned(prefab), 0);
}

TEST_F(GeoControlTest, WithTheGatheringCharmAPieceIsPulledToHalfAUnitBelowTheHeroAtUpToTwenty) {
  data->equippedCharm_1 = true;
  // The aim is 0.5 below the hero, at 10.5 - 0.5 = 10, which is the piece's own height, so the
  // whole pull is horizontal. The 60 units between them leave room to reach the speed limit: 100
  // steps at about 20 a second cover some 40.
  hero->Object().Get<Body2D>()->SetPosition(Vec2(60, 10.5f));
  SceneObject& prefab = Geo(0);
  SceneObject& bug = SceneObject::CreateIn(engine::World::AssetScene(), "Getter Bug", false);
  bug.Transform().SetParent(&prefab.Transform(), false);
  prefab.Get<GeoControl>()->getterBug = engine::Ref<SceneObject>(&bug);

  GeoControl& piece = Spawn(prefab, Vec3(0, 10, 0));
  Body2D& body = *piece.Object().Get<Body2D>();
  SceneObject* own = piece.getterBug.Get();
  ASSERT_NE(own, nullptr);
  Run(0.9);
  EXPECT_FALSE(own->OwnActive()) << "the insect waits at least a second";
  EXPECT_FALSE(piece.attracted);
  // The first check, at 0.9 s, comes before the shortest wait of 1 s. This one comes at 2.2 s, the
  // longest wait plus the longest flight, so both hold whatever wait the piece was given.
  Run(1.3);
  ASSERT_TRUE(piece.attracted) << "1.7 s of waiting and 0.5 s of flight at most";
  EXPECT_TRUE(own->OwnActive());
  EXPECT_TRUE(piece.Object().Get<engine::BoxShape>()->IsTrigger());
  EXPECT_EQ(body.GravityScale(), 0.0f);
  const Vec3 held = own->Transform().LocalPosition();
  EXPECT_NEAR(held.x, -0.06624349f, 1e-5f);
  EXPECT_NEAR(held.y, 0.1932119f, 1e-5f);

  float fastest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Step1();
    fastest = std::max(fastest, body.Velocity().Magnitude());
    ASSERT_NEAR(body.Velocity().y, 0.0f, 1e-3f) << "the aim is level with the piece, 0.5 below the hero";
  }
  EXPECT_GT(body.Velocity().x, 0.0f);
  // The limit is applied in the physics step before the simulation adds that step's own pull
  // (at most 150 x 0.02 / mass); unlimited, 100 steps of pull would reach 300 / mass.
  const float onePull = 150.0f * 0.02f / body.Mass();
  EXPECT_LE(fastest, 20.0f + onePull + 1e-3f);
  EXPECT_GE(fastest, 20.0f) << "a long pull reaches the limit";
}

TEST_F(GeoControlTest, APieceFliesInItsAirClipAndRestsInItsIdleClipFromAnyFrame) {
  auto& collection = testsupport::MakeSheet(4);
  SpriteAnimation library;
  for (const auto& [name, frames] : {std::pair<const char*, int>{"Small Air", 2}, {"Small Idle", 4}}) {
    library.clips.push_back(
        testsupport::MakeClip(name, &collection, frames, 10.0f, SpriteAnimationClip::WrapMode::Loop));
  }
  SceneObject& prefab = Geo(0);
  prefab.Get<Body2D>()->SetGravityScale(1.0f);
  prefab.AddComponent<engine::ToolkitSprite>().SetSprite(&collection, 0);
  prefab.AddComponent<SpriteAnimator>().library = engine::Ref<SpriteAnimation>(&library);
  SceneObject& floor = SceneObject::Create("Floor");
  floor.Transform().SetPosition(Vec3(0, -2, 0));
  floor.AddComponent<engine::BoxShape>().SetSize({10.0f, 1.0f});

  GeoControl& piece = Spawn(prefab, Vec3(0, 0, 0));
  const SpriteAnimator& animator = *piece.Object().Get<SpriteAnimator>();
  ASSERT_NE(animator.CurrentClip(), nullptr);
  EXPECT_EQ(animator.CurrentClip()->name, "Small Air");
  EXPECT_EQ(piece.Object().Get<Body2D>()->GravityScale(), 1.0f) << "the template's gravity is restored";
  Run(1.5);
  ASSERT_NE(animator.CurrentClip(), nullptr);
  EXPECT_EQ(animator.CurrentClip()->name, "Small Idle") << "landing on the floor";
  EXPECT_GE(animator.CurrentFrame(), 0);
  EXPECT_LT(animator.CurrentFrame(), 4);
  // The library is a local that the copy's animator refers to, so the copy is destroyed before the
  // library leaves scope.
  engine::DestroyNow(piece.Object());
}

TEST_F(GeoControlTest, InTheTrialRoomAPieceHasNoPickupDelayAndNoFetching) {
  data->equippedCharm_1 = true;
  EnterScene("Crossroads_38");
  SceneObject& box = TriggerBox("HeroBox", Vec3(0, 0, 0));
  SceneObject& prefab = Geo(1);
  SceneObject& bug = SceneObject::CreateIn(engine::World::AssetScene(), "Getter Bug", false);
  bug.Transform().SetParent(&prefab.Transform(), false);
  prefab.Get<GeoControl>()->getterBug = engine::Ref<SceneObject>(&bug);
  // The piece starts inside the box. In other rooms this overlap would fall into the pickup delay
  // and be lost; here it pays the 5 of type 1 within two steps.
  GeoControl& piece = Spawn(prefab, Vec3(0, 0, 0));
  SceneObject* own = piece.getterBug.Get();
  Step1(2);
  EXPECT_EQ(data->geo, 5) << "collected on the first overlap";
  GeoControl& loose = Spawn(prefab, Vec3(5, 0, 0));
  // 2.5 s is beyond the 2.2 s by which the charm pulls a piece elsewhere, so the insect is held
  // back by the room and is not merely late.
  Run(2.5);
  EXPECT_FALSE(loose.attracted);
  EXPECT_FALSE(loose.getterBug->OwnActive());
  EXPECT_FALSE(own->OwnActive());
  (void)box;
}

TEST_F(GeoControlTest, InABossRushSceneAPieceGoesStraightBackUncounted) {
  SceneObject& prefab = Geo(0);
  SceneObject::Create("Boss Scene Controller").AddComponent<BossSceneController>();
  ASSERT_TRUE(BossSceneController::IsBossScene());
  const int before = GeoControl::ActiveCount();
  ObjectPool::Spawn(&prefab, Vec3(0, 0, 0));
  EXPECT_EQ(Spawned(prefab), 0);
  EXPECT_EQ(GeoControl::ActiveCount(), before);
}

TEST_F(GeoControlTest, ActiveCountFollowsEnableDisableAndDestroy) {
  SceneObject& prefab = Geo(0);
  const int before = GeoControl::ActiveCount();
  GeoControl& a = Spawn(prefab, Vec3(0, 0, 0));
  GeoControl& b = Spawn(prefab, Vec3(2, 0, 0));
  Spawn(prefab, Vec3(4, 0, 0));
  EXPECT_EQ(GeoControl::ActiveCount(), before + 3);
  a.Disable(0.0f);
  Step1(2);
  EXPECT_EQ(GeoControl::ActiveCount(), before + 2);
  // The count must drop once for a piece that leaves. If a second switch-off, or destroying an
  // inactive piece, also lowered it, the count would fall below the pieces alive and the cap would
  // come too late.
  b.Object().SetActive(false);
  b.Object().SetActive(false);
  EXPECT_EQ(GeoControl::ActiveCount(), before + 1) << "a second switch-off counts nothing";
  engine::DestroyNow(b.Object());
  EXPECT_EQ(GeoControl::ActiveCount(), before + 1) << "destroying a switched-off piece counts nothing";
  SceneObject* c = nullptr;
  for (SceneObject* o : ObjectPoolExtensions::GetSpawned(&prefab)) c = o;
  ASSERT_NE(c, nullptr);
  engine::DestroyNow(*c);
  EXPECT_EQ(GeoControl::ActiveCount(), before);
}

TEST_F(GeoControlTest, AnEmptySizeListLogsOneErrorAndGivesNothing) {
  SceneObject& box = TriggerBox("HeroBox", Vec3(0, 0, 0));
  SceneObject& prefab = Geo(2);
  prefab.Get<GeoControl>()->sizes.clear();
  GeoControl& piece = Spawn(prefab, Vec3(5, 0, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  TouchAfterDelay(piece, box);
  EXPECT_EQ(data->geo, 0);
  EXPECT_TRUE(piece.activated);
}

class CheckGeoCapTest : public worldtest::PickupsTest {};

TEST_F(CheckGeoCapTest, TheCapFollowsTheGraphicsTier) {
  using Tier = Platform::GraphicsTiers;
  struct Row {
    Tier tier;
    int alive;
    bool atCap;
  };
  // The rows sit close to the limits: on VeryLow 99 is under and 100 is at the cap, Low is full at
  // 100 too, Medium turns between 299 and 300, and High is still under at 300.
  const Row rows[] = {{Tier::VeryLow, 99, false}, {Tier::VeryLow, 100, true}, {Tier::Low, 100, true},
                      {Tier::Medium, 299, false}, {Tier::Medium, 300, true},  {Tier::High, 300, false}};
  // Bare pieces: the count is all that matters here.
  SceneObject& prefab = Template("Geo Bare");
  prefab.AddComponent<GeoControl>();
  ObjectPool::CreatePool(&prefab, 300, false);
  Step1();
  const int base = GeoControl::ActiveCount();
  // The action knows nothing of this base, so pieces left over from another test would shift the
  // result of the rows.
  ASSERT_EQ(base, 0) << "no piece outlives its engine";
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.tier)) + " with " + std::to_string(row.alive));
    while (GeoControl::ActiveCount() - base < row.alive) ObjectPool::Spawn(&prefab);
    while (GeoControl::ActiveCount() - base > row.alive) ObjectPool::Recycle(ObjectPoolExtensions::GetSpawned(&prefab).back());
    Platform::Current()->graphicsTier = row.tier;

    SceneObject& owner = SceneObject::Create("Geo Spawner");
    engine::Machine& m = owner.AddComponent<engine::Machine>();
    m.Variables().Add("Under", engine::VarType::Bool);
    m.Variables().Add("At", engine::VarType::Bool);
    // Both variables begin with the opposite of the expected value, so the checks pass only if the
    // action writes both. With 99 pieces on VeryLow, Under starts false and must end true.
    m.Variables().SetBool("Under", row.atCap);
    m.Variables().SetBool("At", !row.atCap);
    engine::State& check = m.AddState("Check");
    check.AddTransition("AT CAP", "Full");
    check.AddTransition("UNDER CAP", "Spawn");
    m.AddState("Full");
    m.AddState("Spawn");
    auto action = std::make_unique<CheckGeoCap>();
    // Reset comes before the fields are set so that it cannot undo them. The move into the state
    // comes last, because it leaves this pointer empty.
    action->Reset();
    action->IsAtCapEvent = engine::EventRef("AT CAP");
    action->IsUnderCapEvent = engine::EventRef("UNDER CAP");
    action->StoreIsUnderCap = engine::BoolParam::FromVariable("Under");
    action->StoreIsAtCap = engine::BoolParam::FromVariable("At");
    check.AddAction(std::move(action));
    Step1();
    EXPECT_EQ(m.ActiveStateName(), row.atCap ? "Full" : "Spawn");
    EXPECT_EQ(m.Variables().GetBool("At"), row.atCap);
    EXPECT_EQ(m.Variables().GetBool("Under"), !row.atCap);
    engine::DestroyNow(owner);
  }
}

TEST_F(CheckGeoCapTest, EveryFrameKeepsTheStateUnfinished) {
  Platform::Current()->graphicsTier = Platform::GraphicsTiers::High;
  for (const bool everyFrame : {true, false}) {
    SCOPED_TRACE(everyFrame ? "every frame" : "once");
    SceneObject& owner = SceneObject::Create("Geo Spawner");
    engine::Machine& m = owner.AddComponent<engine::Machine>();
    engine::State& check = m.AddState("Check");
    m.AddState("Spawn");
    // No cap events are set, so finishing is the one way out of Check. Run once, the action
    // finishes and the machine goes to Spawn; run every frame, it is still in Check after three
    // steps.
    check.AddTransition("FINISHED", "Spawn");
    auto action = std::make_unique<CheckGeoCap>();
    action->Reset();
    action->EveryFrame = everyFrame;
    check.AddAction(std::move(action));
    Step1(3);
    EXPECT_EQ(m.ActiveStateName(), everyFrame ? "Check" : "Spawn");
    engine::DestroyNow(owner);
  }
}

}  // namespace
