/*
 * Drives the enemy overlays, the boss retry and the secret radar through the game world instead of
 * calling their parts one by one. Most tests place enemies or scenes, set fields on the state that
 * On() returns, advance time with Tick, and then look for named child objects, components or exact
 * log lines. Each tick is 0.1 s, so the tick counts double as time spans. A tick between two
 * changes lets the tweaks see the first value before the second arrives. Pointers to overlay
 * objects must not be used after a step that removes them, so the tests look such objects up
 * again.
 */
#include "port/mods/VOTweaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/HealthManager.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Scenes.h"
#include "engine/text/FontAsset.h"
#include "engine/text/WorldText.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "tests/port/mods/TweaksFixture.h"

namespace {

using modstest::TweaksTest;

// Compares whole lines, so it can tell one snapshot or scan from two, which log.Contains cannot.
int Count(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// The object is owned by the world and the returned reference lasts until it is destroyed. Health
// is set before any tick runs, so it is the first value the tweaks see.
HealthManager& Enemy(const std::string& name, int hp, engine::Vec3 position = {}) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.Transform().SetPosition(position);
  HealthManager& health = object.AddComponent<HealthManager>();
  health.hp = hp;
  return health;
}

// Null means the enemy has no bar, which several tests expect.
engine::Transform* Bar(HealthManager& enemy) { return enemy.Transform().FindChild("VOTW_bar"); }

std::vector<engine::WorldText*> Numbers() {
  std::vector<engine::WorldText*> out;
  for (engine::WorldText* text : engine::World::FindAll<engine::WorldText>()) {
    if (text->Object().name == "VOTW_dmg") out.push_back(text);
  }
  return out;
}

using VOTweaksOverlaysTest = TweaksTest;

// The share is measured against the highest health seen so far, not a fixed maximum, and the bar
// must look the same whatever the scale of its parent. The enemy is therefore mirrored and
// stretched before the bar is made. With a parent scale of -2 in x, the bar needs -0.5 of its own
// to come out at 1 in the world.
TEST_F(VOTweaksOverlaysTest, ABarShowsTheShareOfTheHighestHealthSeenAndIsNeverMirrored) {
  HealthManager& enemy = Enemy("Enemy_1", 10, {5.0f, 0.0f, 0.0f});
  enemy.Transform().SetLocalScale({-2.0f, 1.0f, 1.0f});
  HealthManager& big = Enemy("Enemy_2", 5000);
  Step1();
  VOTweaks::State& s = On();
  s.hpBars = 1;
  Tick();

  engine::Transform* bar = Bar(enemy);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Bar(big), nullptr) << "5000 and more is not tracked";
  EXPECT_EQ(bar->LocalPosition(), (engine::Vec3{0.0f, 1.35f, 0.0f}));
  engine::Transform* bg = bar->FindChild("bg");
  engine::Transform* fill = bar->FindChild("fill");
  ASSERT_NE(bg, nullptr);
  ASSERT_NE(fill, nullptr);
  const engine::SpriteDraw* bgDraw = bg->Object().Get<engine::SpriteDraw>();
  const engine::SpriteDraw* fillDraw = fill->Object().Get<engine::SpriteDraw>();
  ASSERT_NE(bgDraw, nullptr);
  ASSERT_NE(fillDraw, nullptr);
  EXPECT_EQ(bgDraw->sortOrder, 3200);
  // The fill sorts one above the backing, so it is drawn over it.
  EXPECT_EQ(fillDraw->sortOrder, 3201);
  EXPECT_FLOAT_EQ(bgDraw->color.a, 0.62f);
  EXPECT_FLOAT_EQ(fillDraw->color.r, 0.92f);
  EXPECT_EQ(bgDraw->sprite, VOTweaks::WhiteSprite());
  // The white sprite covers one world unit: 2 pixels at 2 per unit.
  EXPECT_FLOAT_EQ(VOTweaks::WhiteSprite()->LocalBounds().Size().x, 1.0f);
  // The enemy's mirror and stretch are undone: the bar is 1.5 x 0.16 in the world, facing right.
  EXPECT_NEAR(bg->WorldScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(bg->WorldScale().y, 0.16f, 1e-5f);
  EXPECT_NEAR(fill->WorldScale().x, 1.44f, 1e-5f);

  struct Step {
    int hp;
    float fillX;  // the fill's local scale, 1.44 times the share
  };
  // Healed above its first health, the bar is full at the new highest, not over-full.
  for (const Step& step : {Step{5, 0.72f}, Step{20, 1.44f}, Step{10, 0.72f}}) {
    // The rows build on each other. The highest health starts at 10, so 5 gives half of 1.44. 20
    // raises the highest to 20 and fills the bar, after which 10 is half again, although it was a
    // full bar at the start.
    SCOPED_TRACE(step.hp);
    enemy.hp = step.hp;
    Tick();
    EXPECT_NEAR(fill->LocalScale().x, step.fillX, 1e-5f);
    // The fill shrinks around its centre, so it is shifted to keep its left edge in place. At half
    // health the centre is at -0.36 and half the width is 0.36, which leaves the edge at -0.72,
    // the same as for a full bar.
    EXPECT_NEAR(fill->LocalPosition().x, (1.0f - step.fillX / 1.44f) * -0.72f, 1e-5f);
  }

  s.hpBars = 0;
  Tick();
  // Switching bars off hides the object and keeps it, so the pointer stays valid and the same bar
  // is shown again below.
  EXPECT_FALSE(bar->Object().OwnActive());
  s.hpBars = 1;
  Tick();
  EXPECT_TRUE(bar->Object().OwnActive());

  enemy.hp = 0;
  Tick(2);
  EXPECT_EQ(Bar(enemy), nullptr) << "a dead enemy loses its bar";
}

// The hits are plain writes to hp with no call that reports them, so the number has to come from
// comparing health between ticks. 30 falls to 23 within one frame and shows as a single 7. The
// enemy at 6000 loses 100 in the same frame and must add no second number.
TEST_F(VOTweaksOverlaysTest, TwoHitsInOneFrameShowOneNumberThatRisesAndFades) {
  HealthManager& enemy = Enemy("Enemy_1", 30, {2.0f, 1.0f, 0.0f});
  HealthManager& big = Enemy("Enemy_2", 6000);
  Step1();
  VOTweaks::State& s = On();
  s.dmgNumbers = 1;
  // This tick lets the tweak see 30 first. Without it there would be no earlier value to measure
  // the loss against.
  Tick();
  enemy.hp -= 4;
  enemy.hp -= 3;
  big.hp -= 100;
  Tick();

  std::vector<engine::WorldText*> numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  engine::WorldText& number = *numbers[0];
  EXPECT_EQ(number.text, "7");
  EXPECT_EQ(number.fontSize, 44);
  EXPECT_FLOAT_EQ(number.characterSize, 0.14f);
  EXPECT_EQ(number.anchor, engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(number.sortOrder, 3210);
  ASSERT_TRUE(number.font);
  EXPECT_EQ(number.SharedMaterial(), number.font->material);
  EXPECT_FLOAT_EQ(number.color.g, 0.92f);
  EXPECT_EQ(Bar(enemy), nullptr) << "numbers alone draw no bar";
  // Spawned 1.6 above the enemy and moved once in its first frame.
  const float y0 = number.Transform().Position().y;
  EXPECT_NEAR(y0, 1.0f + 1.6f + 0.16f, 1e-4f);
  EXPECT_FLOAT_EQ(number.Transform().Position().x, 2.0f);

  // The number climbs 1.6 units a second, which is 0.16 a tick, so five ticks add 0.8.
  Tick(5);
  EXPECT_NEAR(number.Transform().Position().y, y0 + 0.8f, 1e-4f);
  Tick(3);  // 0.8 s after the hit: 0.3 s left
  // An alpha of 0.6 with 0.3 s left fits a fade over the last half second of the number's life.
  EXPECT_NEAR(number.color.a, 0.6f, 1e-3f);
  Tick(4);
  EXPECT_TRUE(Numbers().empty()) << "gone after 1.1 s";
}

TEST_F(VOTweaksOverlaysTest, SwitchingTheTweaksOffRemovesEveryOverlay) {
  HealthManager& enemy = Enemy("Enemy_1", 30);
  Step1();
  VOTweaks::State& s = On();
  s.hpBars = 1;
  s.dmgNumbers = 1;
  Tick();
  enemy.hp = 20;
  Tick();
  ASSERT_NE(Bar(enemy), nullptr);
  ASSERT_EQ(Numbers().size(), 1u);
  // Both overlay fields stay at 1, so the removal can come from the master switch alone. The two
  // ticks that follow are far shorter than the 1.1 s a number lives, so the number has not simply
  // run out.
  s.master = 0;
  Tick(2);
  EXPECT_EQ(Bar(enemy), nullptr);
  EXPECT_TRUE(Numbers().empty());
}

class VOTweaksBossRetryTest : public TweaksTest {
 protected:
  // The base SetUp has to come first because it provides the player data used here. Arena_1 is
  // registered with an empty builder so that a reload has a scene to go to. Health is above zero
  // because the death test uses zero as its sign of death.
  void SetUp() override {
    TweaksTest::SetUp();
    engine::Scenes::Register("Arena_1", [](engine::Scene&) {});
    MakeHero();
    hero->controlReqlinquished = false;
    data->health = 5;
    On().bossRetry = 1;
  }
  bool Snapshot() const { return VOTweaks::HasStateSlot(VOTweaks::BOSS_SLOT); }
};

TEST_F(VOTweaksBossRetryTest, ASnapshotIsTakenOnlyForHealthFrom200To4999) {
  struct Case {
    int hp;
    bool snapshot;
  };
  int row = 0;
  for (const Case& c : {Case{199, false}, Case{5000, false}, Case{200, true}, Case{4999, true}}) {
    SCOPED_TRACE(c.hp);
    // Each row gets an arena name of its own, since an arena that already had its snapshot takes
    // no second one while the hero stays there.
    const std::string arena = "Arena_" + std::to_string(++row);
    gm->sceneName = arena;
    HealthManager& boss = Enemy("Boss_1", c.hp);
    Tick(16);
    EXPECT_EQ(Snapshot(), c.snapshot);
    EXPECT_EQ(log.Contains("VOTWEAKS boss retry: snapshot at '" + arena + "'"), c.snapshot);
    (void)VOTweaks::DeleteStateSlot(VOTweaks::BOSS_SLOT);
    // Slot and boss both go before the next row. A leftover file would make Snapshot() true, and a
    // leftover boss in range could cause a snapshot in the next arena.
    engine::DestroyNow(boss.Object());
  }
}

TEST_F(VOTweaksBossRetryTest, DyingInTheArenaReloadsItOnceTheHeroHasControlAgainElsewhere) {
  gm->sceneName = "Arena_1";
  // 40 is saved in the snapshot and then cleared at the death, so finding it again later proves
  // that the record came from the snapshot.
  data->geo = 40;
  HealthManager& boss = Enemy("Boss_1", 300);
  Tick();
  ASSERT_TRUE(Snapshot());
  ASSERT_TRUE(log.Contains("VOTWEAKS boss retry: snapshot at 'Arena_1'"));

  data->health = 0;
  data->geo = 0;
  // The death has to be seen while the scene is still the arena. This tick does that before the
  // scene name changes.
  Tick();
  // The arena is left and the hero respawns at a bench somewhere else.
  engine::DestroyNow(boss.Object());
  gm->sceneName = "Room_A";
  hero->controlReqlinquished = true;
  data->health = 5;
  Tick(3);
  EXPECT_EQ(gm->playerData, data) << "not while the hero has no control";
  EXPECT_FALSE(log.Contains("VOTWEAKS boss retry: auto-loading arena snapshot"));

  hero->controlReqlinquished = false;
  Tick();
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS boss retry: auto-loading arena snapshot"), 1);
  // Loading a state installs a new record, so a changed pointer shows that the load took place.
  ASSERT_NE(gm->playerData, data);
  EXPECT_EQ(gm->playerData->geo, 40) << "the snapshot's player data";
  EXPECT_EQ(gm->targetScene, "Arena_1");
  EXPECT_EQ(gm->entryGateName, "dreamGate");
  Tick(3);
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS boss retry: auto-loading arena snapshot"), 1) << "one reload per death";
}

TEST_F(VOTweaksBossRetryTest, OffAndOnAgainInTheSameArenaTakesNoNewSnapshot) {
  gm->sceneName = "Arena_1";
  HealthManager& boss = Enemy("Boss_1", 300);
  Tick();
  ASSERT_TRUE(Snapshot());
  // With the first snapshot deleted, a second one would show up as a file as well as a log line.
  ASSERT_TRUE(VOTweaks::DeleteStateSlot(VOTweaks::BOSS_SLOT));
  VOTweaks::S().bossRetry = 0;
  Tick();
  VOTweaks::S().bossRetry = 1;
  Tick(20);
  EXPECT_FALSE(Snapshot());
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS boss retry: snapshot at 'Arena_1'"), 1);

  // Another scene first, then the arena again.
  boss.Object().SetActive(false);
  // The boss is inactive during the stay in Room_A, so that room gets no snapshot. The visit is
  // what makes the arena count as newly entered, and the total then rises to two.
  gm->sceneName = "Room_A";
  Tick(16);
  boss.Object().SetActive(true);
  gm->sceneName = "Arena_1";
  Tick(16);
  EXPECT_TRUE(Snapshot());
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS boss retry: snapshot at 'Arena_1'"), 2);
}

// Either name can give a match: "quake floor" does on an object called "x", and "Breakable Wall_1"
// does under the machine name "FSM". The chain and rubble rows contain words such as "break" or
// "secret" and are still refused, so the exclusion wins.
TEST(VOTweaksRadarMatchTest, MarksBreakablesButNotTheirDebris) {
  struct Case {
    const char* fsm;
    const char* go;
    bool match;
  };
  const Case cases[] = {
      {"break", "Chain_Breakable", false},
      {"idle", "Collapser Small", true},
      {"idle", "secret rubble", false},
      {"quake floor", "x", true},
      {"idle", "wall", false},
      {"FSM", "Breakable Wall_1", true},
      {"Control", "Hidden Passage", true},
      {"chain breaker", "Door_1", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fsm) + " on " + c.go);
    EXPECT_EQ(VOTweaks::RadarMatch(c.fsm, c.go), c.match);
  }
}

using VOTweaksRadarTest = TweaksTest;

engine::Machine& AddMachine(engine::SceneObject& object, const std::string& name) {
  auto& machine = object.AddComponent<engine::Machine>();
  machine.SetName(name);
  machine.AddState("Idle");
  machine.SetStartState("Idle");
  return machine;
}

// Room_B holds four machines. The two on the wall share one marker, the floor gets another and the
// chain gets none, which makes 2. The radar is on before the scene is loaded, so the scan is set
// off by the load.
TEST_F(VOTweaksRadarTest, EachLoadedSceneIsScannedOnceAndASceneWithoutSecretsLogsNone) {
  engine::Scenes::Register("Room_B", [](engine::Scene& scene) {
    engine::SceneObject& wall = engine::SceneObject::CreateIn(scene, "Breakable Wall_1");
    wall.Transform().SetPosition({3.0f, 4.0f, 0.0f});
    AddMachine(wall, "FSM");
    AddMachine(wall, "break");  // one object, one marker
    AddMachine(engine::SceneObject::CreateIn(scene, "Floor_1"), "quake floor");
    AddMachine(engine::SceneObject::CreateIn(scene, "Chain_Breakable"), "break");
  });
  engine::Scenes::Register("Room_C", [](engine::Scene& scene) {
    AddMachine(engine::SceneObject::CreateIn(scene, "Wall_1"), "idle");
  });
  On().secretRadar = 1;
  Tick();
  engine::Scenes::Load("Room_B", engine::LoadMode::Additive);
  Tick(2);
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS radar: 2 secrets marked in 'Room_B'"), 1);
  std::vector<engine::SpriteDraw*> marks;
  for (engine::SpriteDraw* draw : engine::World::FindAll<engine::SpriteDraw>()) {
    if (draw->Object().name == "VOTW_radar") marks.push_back(draw);
  }
  ASSERT_EQ(marks.size(), 2u);
  // The floor stays at the origin, so x tells the two markers apart. The wall's marker sits 0.3
  // above it.
  const auto atWall = std::find_if(marks.begin(), marks.end(), [](engine::SpriteDraw* d) {
    return d->Transform().Position().x == 3.0f;
  });
  ASSERT_NE(atWall, marks.end());
  EXPECT_NEAR((*atWall)->Transform().Position().y, 4.3f, 1e-5f);
  EXPECT_EQ((*atWall)->sortOrder, 3195);
  EXPECT_FLOAT_EQ((*atWall)->color.b, 1.0f);
  // The marker pulses, so its scale is checked against a range over a full second. The small
  // margins only absorb float rounding.
  for (int i = 0; i < 10; ++i) {
    Tick();
    const float k = (*atWall)->Transform().LocalScale().x;
    EXPECT_GE(k, 0.28f - 1e-6f);
    EXPECT_LE(k, 0.38f + 1e-6f);
  }

  // The markers must go with their scene, so the pointers collected above are not used after this.
  ASSERT_TRUE(engine::Scenes::UnloadNow("Room_B"));
  engine::Scenes::Load("Room_C", engine::LoadMode::Additive);
  Tick(2);
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS radar: 0 secrets marked in 'Room_C'"), 1);
  EXPECT_EQ(engine::World::FindByName("VOTW_radar"), nullptr);

  VOTweaks::S().secretRadar = 0;
  Tick();
  VOTweaks::S().secretRadar = 1;
  Tick(3);
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS radar: 0 secrets marked in 'Room_C'"), 1) << "no markers, no rescan";
}

}  // namespace
