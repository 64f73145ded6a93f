/*
 * Checks the icon that announces a new boss statue, its inventory counterpart, and the gate icons
 * with the row that lays them out. For the announcements, a test sets player data flags and the
 * map zone, sends an event to a small machine and steps time past the delay and the clip. What
 * happened is read from the data flags, the icon's visibility and the number of pooled sound
 * voices spawned. The gate tests write a door record, evaluate the gate and look at which of its
 * child icons is active.
 */
#include "bossrush/RavazirovIcon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossScene.h"
#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceDoor.h"
#include "bossrush/RavazirovGateIcon.h"
#include "bossrush/RavazirovGateIconManager.h"
#include "bossrush/RavazirovInvIcon.h"
#include "bossrush/ShowRavazirovIcon.h"
#include "bossrush/ShowRavazirovIconQueued.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/ToolkitSprite.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PlayerData.h"
#include "tests/bossrush/BossRushTestKit.h"
#include "tests/support/SpriteClips.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;
using IconType = RavazirovGateIcon::IconType;

// The HUD icon (a toolkit sprite with a 0.5 s clip and a show sound) and a machine that runs
// the two actions: "ANNOUNCE" (delay 0.2 s, the boss scene "Boss_A") and "QUEUED" (delay
// 0.1 s). The room's settings give the map zone.
class RavazirovIconTest : public bossrushtest::BossRushTest {
 protected:
  void SetUp() override {
    BossRushTest::SetUp();
    // The pause switch is static and outlives a test, so it is cleared here; left on, it could
    // hold the clip still.
    SpriteAnimator::Set_g_Paused(false);
    voice = &SceneObject::CreateIn(engine::World::AssetScene(), "Voice", true);
    // The voice must not sound by merely being enabled. Its spawn count is how the tests tell that
    // the icon played its sound.
    voice->AddComponent<engine::SoundSource>().playOnEnable = false;
    ObjectPool::CreatePool(voice, 2, false);

    engine::SpriteCollectionData& sheet = testsupport::MakeSheet(5);
    library_ = std::make_unique<SpriteAnimation>();
    // Five frames at 10 per second last 0.5 s, and the clip does not loop. The run times in the
    // tests rest on this length.
    library_->clips.push_back(testsupport::MakeClip("Show", &sheet, 5, 10.0f, SpriteAnimationClip::WrapMode::Once));
    SceneObject& hud = SceneObject::Create("Ravazirov Icon");
    hud.KeepAcrossLoads();
    engine::ToolkitSprite& sprite = hud.AddComponent<engine::ToolkitSprite>();
    sprite.collection = &sheet;
    sprite.Renderer();
    // The animator gets a plain pointer, while the fixture keeps ownership. TearDown therefore
    // releases the library last.
    hud.AddComponent<SpriteAnimator>().library = library_.get();
    icon = &hud.AddComponent<RavazirovIcon>();
    icon->audioPlayerPrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
    icon->showSound.Clip = engine::Ref<engine::SoundClip>(&Clip("Show", 1.0));

    SceneObject& room = SceneObject::CreateIn(engine::World::ActiveScene(), "_SceneManager", false);
    settings = &room.AddComponent<SceneManager>();
    // The game manager must point at these settings, so that a zone set through Zone is the one
    // the icon sees.
    gm->sm = engine::Ref<SceneManager>(settings);

    // Locked by its own test until the kill lists it.
    boss = &LockedScene("Boss_A");
    // Each event leads from "Idle" to a state with one action, and FINISHED leads back. The
    // actions don't wait for the icon, so the machine is soon ready for another event, which the
    // tests use to announce several times.
    machine = &SceneObject::Create("Announcer").AddComponent<engine::Machine>();
    engine::State& idle = machine->AddState("Idle");
    idle.AddTransition("ANNOUNCE", "Announce");
    idle.AddTransition("QUEUED", "Queued");
    auto announce = std::make_unique<ShowRavazirovIcon>();
    // Reset comes before the fields are set, so the delay and the scene given here are the values
    // that stand.
    announce->Reset();
    announce->delay = engine::FloatParam(0.2f);
    announce->unlockBossScene = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(boss));
    engine::State& announcing = machine->AddState("Announce");
    announcing.AddAction(std::move(announce));
    announcing.AddTransition("FINISHED", "Idle");
    auto queued = std::make_unique<ShowRavazirovIconQueued>();
    queued->Reset();
    queued->delay = engine::FloatParam(0.1f);
    engine::State& showing = machine->AddState("Queued");
    showing.AddAction(std::move(queued));
    showing.AddTransition("FINISHED", "Idle");
    machine->SetStartState("Idle");
    Step1();
    log.Clear();
  }
  void TearDown() override {
    // The base class takes the world down first, and only then does the library go, so no animator
    // is left with a dangling pointer.
    BossRushTest::TearDown();
    library_.reset();
  }

  // Changes the settings in place, so a test can move between zones without loading a scene.
  void Zone(GlobalEnums::MapZone zone) { settings->mapZone = zone; }
  // Looks at the renderer itself, apart from the icon's own `isVisible`. The first test checks
  // that the two agree.
  bool Drawn() const { return icon->meshRenderer->Enabled(); }

  // These point at objects that belong to the world, not to the fixture.
  SceneObject* voice = nullptr;
  RavazirovIcon* icon = nullptr;
  SceneManager* settings = nullptr;
  BossScene* boss = nullptr;
  engine::Machine* machine = nullptr;

 private:
  std::unique_ptr<SpriteAnimation> library_;
};

// With a 0.2 s delay and a 0.5 s clip the icon shows from about 0.2 s to 0.7 s. The checks fall at
// 0.16, 0.22, 0.62 and 0.82 s, on either side of both edges.
TEST_F(RavazirovIconTest, TheIconIsHiddenUntilItPlaysItsClipOnceAfterTheDelay) {
  data->hasRavazirov = true;
  EXPECT_FALSE(Drawn());
  machine->SendEvent("ANNOUNCE");
  EXPECT_EQ(machine->ActiveStateName(), "Idle") << "the action finishes at once";
  Run(0.16);
  EXPECT_FALSE(icon->isVisible);
  EXPECT_FALSE(Drawn());
  Run(0.06);
  EXPECT_TRUE(icon->isVisible);
  EXPECT_TRUE(Drawn());
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 1);
  Run(0.4);
  EXPECT_TRUE(icon->isVisible) << "visible while the clip plays";
  Run(0.2);
  EXPECT_FALSE(icon->isVisible);
  EXPECT_FALSE(Drawn());
}

// An announcement needs the item, a game outside boss-rush mode and a boss not yet listed. The
// zone only decides how it is delivered: shown at once outside, queued inside. The boss is listed
// as unlocked in each row, even where nothing is announced.
TEST_F(RavazirovIconTest, AnnouncementsDependOnTheItemTheGameAndTheZone) {
  struct Row {
    const char* name;
    bool hasItem;
    bool bossRush;
    bool alreadyListed;
    bool insideZone;
    bool announced;
    bool queued;
  };
  const Row rows[] = {
      {"outside the zone", true, false, false, false, true, false},
      {"inside the zone", true, false, false, true, true, true},
      {"without the item", false, false, false, false, false, false},
      {"in a boss-rush game", true, true, false, false, false, false},
      {"a boss already unlocked", true, false, true, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one set of player data, so each flag that the announcement reads or writes is
    // set again; otherwise the result of one row would leak into the next.
    data->hasRavazirov = row.hasItem;
    data->bossRushMode = row.bossRush;
    data->unlockedNewBossStatue = false;
    data->queuedRavazirovIcon = false;
    data->unlockedBossScenes = row.alreadyListed ? std::vector<std::string>{"Boss_A"} : std::vector<std::string>{};
    // CORVESSA is the zone in which announcements are held back; CROSSROADS stands for a place
    // outside it.
    Zone(row.insideZone ? GlobalEnums::MapZone::CORVESSA : GlobalEnums::MapZone::CROSSROADS);
    // Voices spawned by earlier rows may still be counted, so the check below compares the
    // difference and not the total.
    const int soundsBefore = ObjectPool::CountSpawned(voice);

    machine->SendEvent("ANNOUNCE");
    // 0.3 s is past the 0.2 s delay but well before the clip ends at about 0.7 s, so a shown icon
    // is still visible.
    Run(0.3);
    EXPECT_EQ(data->unlockedNewBossStatue, row.announced);
    EXPECT_EQ(data->queuedRavazirovIcon, row.queued);
    EXPECT_EQ(icon->isVisible, row.announced && !row.queued);
    EXPECT_EQ(ObjectPool::CountSpawned(voice) - soundsBefore, row.announced && !row.queued ? 1 : 0);
    EXPECT_EQ(data->unlockedBossScenes, std::vector<std::string>{"Boss_A"}) << "listed once, whoever announces";
    // Lets the clip run out before the next row. The check is fatal because an icon that is still
    // visible would spoil the rows that follow.
    Run(1.0);
    ASSERT_FALSE(icon->isVisible);
  }
}

TEST_F(RavazirovIconTest, AnAnnouncementQueuedInsideTheZoneIsShownOnceOutsideIt) {
  data->hasRavazirov = true;
  Zone(GlobalEnums::MapZone::CORVESSA);
  // Called directly, without the machine, with no delay and no boss scene to list.
  RavazirovIcon::ShowIcon(0.0f, nullptr);
  Run(0.5);
  EXPECT_TRUE(data->queuedRavazirovIcon);
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 0);

  Zone(GlobalEnums::MapZone::CROSSROADS);
  machine->SendEvent("QUEUED");
  // The flag is cleared as the event is handled, before the 0.1 s delay has passed, so the same
  // announcement can't be taken twice.
  EXPECT_FALSE(data->queuedRavazirovIcon);
  Run(0.12);
  EXPECT_TRUE(icon->isVisible);
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 1);
  Run(1.0);
  // The flag is already clear, so this event must neither show the icon nor spawn a second voice.
  machine->SendEvent("QUEUED");
  Run(0.5);
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 1) << "nothing left in the queue";
  EXPECT_FALSE(icon->isVisible);
  EXPECT_TRUE(data->unlockedNewBossStatue) << "the statue hall clears it";
}

// Inventory icon

TEST_F(RavazirovIconTest, TheInventoryIconTellsANewStatueOrEveryBossUnlocked) {
  // The sprite index is the `expected` value of a row. A boss-rush game wins over everything, even
  // a locked boss. Next, every boss unlocked wins over a new statue, and a new statue wins over
  // the normal icon.
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < 3; ++i) {
    sprites.push_back(engine::Sprite::Create(engine::Texture::Create(16, 16), engine::Rect(0, 0, 16, 16)));
  }
  BossScene& open = Scene("Open");
  BossScene& locked = LockedScene("Locked");
  // The two tests differ only in the value they want for `hasDash`. The flag is left untouched
  // here and counts as false, so the first passes and the second fails.
  BossScene::BossTest passes;
  passes.boolTests.push_back({"hasDash", false});
  BossScene::BossTest fails;
  fails.boolTests.push_back({"hasDash", true});
  using Extra = RavazirovInvIcon::BossSceneExtra;
  struct Row {
    const char* name;
    bool bossRush;
    bool newStatue;
    std::vector<BossScene*> bosses;
    std::vector<Extra> extras;
    int expected;  // 0 normal, 1 new boss, 2 all bosses
  };
  // An extra boss counts only when its tests pass. Locked with a failing test, it is ignored and
  // the result is 2; locked with a passing test, it holds the result at 0. An extra without a
  // scene counts as not unlocked.
  const std::vector<Row> rows = {
      {"a boss-rush game", true, true, {&locked}, {}, 2},
      {"a new statue", false, true, {&open, &locked}, {}, 1},
      {"nothing new", false, false, {&open, &locked}, {}, 0},
      {"every boss unlocked", false, true, {&open}, {Extra{engine::Ref<BossScene>(&open), {passes}}}, 2},
      {"an extra boss that does not apply", false, false, {&open}, {Extra{engine::Ref<BossScene>(&locked), {fails}}}, 2},
      {"an extra boss still locked", false, false, {&open}, {Extra{engine::Ref<BossScene>(&locked), {passes}}}, 0},
      {"an extra boss without a scene", false, false, {&open}, {Extra{engine::Ref<BossScene>(), {passes}}}, 0},
  };
  SceneObject& o = Child(nullptr, "Inv Ravazirov", false);
  engine::SpriteDraw& renderer = o.AddComponent<engine::SpriteDraw>();
  RavazirovInvIcon& inv = o.AddComponent<RavazirovInvIcon>();
  inv.normalSprite = engine::Asset<engine::Sprite>(sprites[0]);
  inv.newBossSprite = engine::Asset<engine::Sprite>(sprites[1]);
  inv.allBossesSprite = engine::Asset<engine::Sprite>(sprites[2]);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    data->bossRushMode = row.bossRush;
    data->unlockedNewBossStatue = row.newStatue;
    inv.bosses.clear();
    for (BossScene* scene : row.bosses) inv.bosses.emplace_back(scene);
    inv.extraBosses = row.extras;
    // The icon picks its sprite when it becomes active, so the fields are set first and the object
    // is switched off again after each row.
    o.SetActive(true);
    EXPECT_EQ(renderer.sprite.Get(), sprites[static_cast<size_t>(row.expected)].get());
    o.SetActive(false);
  }
}

// Gate icons

class RavazirovGateIconTest : public bossrushtest::BossRushTest {
 protected:
  // A gate icon over the door record "bossDoorStateTier1" with its four icon objects.
  RavazirovGateIcon& Gate(const std::string& name, const std::string& requiredBool = "") {
    SceneObject& o = Child(nullptr, name);
    RavazirovGateIcon& gate = o.AddComponent<RavazirovGateIcon>();
    // The order must match the values of IconType, because the tests compare an index in this list
    // with them. The icons start inactive, so a gate that was never evaluated shows none.
    for (const char* type : {"Bound", "Unbound", "Complete", "Radiant"}) {
      gate.icons.emplace_back(&Child(&o, type, false));
    }
    gate.completionPD = "bossDoorStateTier1";
    gate.requiredPDBool = requiredBool;
    return gate;
  }
  // Returns the index of the one active icon, -1 for none and -2 for more than one. Once at -2 it
  // stays there, so three active icons are not mistaken for one. Null entries are skipped.
  static int Shown(const RavazirovGateIcon& gate) {
    int shown = -1;
    for (size_t i = 0; i < gate.icons.size(); ++i) {
      if (gate.icons[i] && gate.icons[i]->OwnActive()) shown = shown == -1 ? static_cast<int>(i) : -2;
    }
    return shown;
  }
};

// The checks have an order: all bindings, completed, can unlock or unlocked, and last the
// sequence. The completed record is unlocked as well, and completed wins. The first four rows have
// no sequence, so the record alone decides; the last two have an empty record, so the sequence
// does.
TEST_F(RavazirovGateIconTest, TheDoorRecordPicksTheIcon) {
  using Door = BossSequenceDoor::Completion;
  BossSequence& unlockedSequence = Sequence("Seq_Open", {&Scene("A")});
  BossSequence& lockedSequence = Sequence("Seq_Locked", {&LockedScene("B")});
  struct Row {
    const char* name;
    Door record;
    BossSequence* sequence;
    IconType expected;
  };
  Door radiant;
  radiant.allBindings = true;
  Door completed;
  completed.completed = true;
  completed.unlocked = true;
  Door canUnlock;
  canUnlock.canUnlock = true;
  Door unlocked;
  unlocked.unlocked = true;
  const Row rows[] = {
      {"every binding", radiant, nullptr, IconType::CompleteRadiant},
      {"completed", completed, nullptr, IconType::Complete},
      {"can unlock", canUnlock, nullptr, IconType::Unbound},
      {"unlocked", unlocked, nullptr, IconType::Unbound},
      {"its sequence unlocked", Door{}, &unlockedSequence, IconType::Unbound},
      {"locked", Door{}, &lockedSequence, IconType::Bound},
  };
  // One gate serves all rows, so each evaluation must also switch off the icon of the row before;
  // a leftover would make Shown return -2.
  RavazirovGateIcon& gate = Gate("Gate_1");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    data->bossDoorStateTier1 = row.record;
    gate.unlockedSequence = engine::Ref<BossSequence>(row.sequence);
    // Starts each row switched off, so that an active gate afterwards is the work of Evaluate.
    gate.Object().SetActive(false);
    gate.Evaluate();
    EXPECT_TRUE(gate.Object().OwnActive());
    EXPECT_EQ(Shown(gate), static_cast<int>(row.expected));
  }
}

TEST_F(RavazirovGateIconTest, ACompleteRadiantDoorShowsOnlyWhileItsRequiredFlagAllows) {
  struct Row {
    const char* name;
    std::string requiredBool;
    bool visible;
  };
  data->hasDreamNail = true;
  data->hasDash = false;
  const Row rows[] = {{"true flag", "hasDreamNail", true}, {"no flag", "", true}, {"false flag", "hasDash", false}};
  data->bossDoorStateTier1.allBindings = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a gate of its own, since an icon left on by an earlier row would hide that a
    // barred gate sets none.
    RavazirovGateIcon& gate = Gate(std::string("Gate_") + row.name, row.requiredBool);
    gate.Evaluate();
    EXPECT_EQ(gate.Object().OwnActive(), row.visible);
    EXPECT_EQ(Shown(gate), row.visible ? static_cast<int>(IconType::CompleteRadiant) : -1);
  }
}

TEST_F(RavazirovGateIconTest, AShortIconListIsOneErrorAndEditingGrowsItKeepingTheEntries) {
  RavazirovGateIcon& gate = Gate("Gate_1");
  SceneObject* bound = gate.icons[0].Get();
  // Leaves indexes 0 and 1, while a completed door needs index 2.
  gate.icons.resize(2);
  data->bossDoorStateTier1.completed = true;
  gate.Evaluate();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Shown(gate), -1) << "nothing changed";

  // Growing the list fills indexes 2 and 3 with empty entries. Choosing index 2 is then in range,
  // so it adds no error, but there is no object to show.
  gate.OnValidate();
  ASSERT_EQ(gate.icons.size(), 4u);
  EXPECT_EQ(gate.icons[0].Get(), bound);
  EXPECT_FALSE(gate.icons[2]);
  gate.SetIcon(IconType::Complete);
  EXPECT_EQ(Shown(gate), -1) << "an absent entry is skipped";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The row stands at x 10 and spaces the visible icons 4 apart around it, which puts three at 6, 10
// and 14. The hidden gate takes no place, y comes from the row, and z becomes 0 and not the row's
// 5.
TEST_F(RavazirovGateIconTest, TheRowSpreadsTheVisibleIconsAndALoneOneStandsInTheMiddle) {
  data->hasDash = false;
  SceneObject& row = Child(nullptr, "Gate Row", false);
  row.Transform().SetPosition(Vec3(10, 3, 5));
  RavazirovGateIconManager& manager = row.AddComponent<RavazirovGateIconManager>();
  RavazirovGateIcon& a = Gate("Gate_A");
  RavazirovGateIcon& hidden = Gate("Gate_Hidden", "hasDash");
  RavazirovGateIcon& b = Gate("Gate_B");
  RavazirovGateIcon& c = Gate("Gate_C");
  // The row is still inactive, so the list is complete when it wakes and lays the icons out.
  for (RavazirovGateIcon* gate : {&a, &hidden, &b, &c}) manager.gateIcons.emplace_back(gate);
  row.SetActive(true);
  EXPECT_FALSE(hidden.Object().OwnActive());
  EXPECT_EQ(a.Transform().Position(), Vec3(6, 3, 0));
  EXPECT_EQ(b.Transform().Position(), Vec3(10, 3, 0));
  EXPECT_EQ(c.Transform().Position(), Vec3(14, 3, 0));

  for (RavazirovGateIcon* gate : {&a, &b}) gate->requiredPDBool = "hasDash";
  // The layout is made on activation, so the row is switched off and on to take in the changed
  // flags.
  row.SetActive(false);
  row.SetActive(true);
  EXPECT_FALSE(a.Object().OwnActive());
  EXPECT_EQ(c.Transform().Position(), Vec3(10, 3, 0)) << "a lone icon stands at the manager's x";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
