/*
 * Exercises a door that guards a run of bosses: when its lock breaks, which parts it shows and
 * what it writes to its saved record. Door builds an inactive door, the test adds records and
 * extra fields, and Open then activates it, so everything the door reads at the start has to be in
 * place before Open. Contacts are handed over through Enter, and the frames stepped afterwards
 * carry the lock-break forward in time. Results are read from the children's own active flags, the
 * player data, and the machines for the camera shake, the roar lock and the challenge.
 */
#include "bossrush/BossSequenceDoor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossDoorLockUI.h"
#include "bossrush/BossScene.h"
#include "bossrush/BossSequence.h"
#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "flow/TimeManager.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "tests/bossrush/BossRushTestKit.h"

namespace {

using engine::SceneObject;
using Completion = BossSequenceDoor::Completion;

// The decorations and sets of a door, by the names its children carry.
const char* const Decorations[] = {"Completed",  "Completed All", "No Hits",   "Bound Nail",         "Bound Heart",
                                   "Bound Charms", "Bound Soul",  "Bound All", "Bound All Backboard"};

// Adds door-building and part-reading helpers to the shared kit, which supplies the player data,
// hero, camera machines and log used below. No test removes a door it has opened, so tests that
// build several in a loop give each its own name.
class BossSequenceDoorTest : public bossrushtest::BossRushTest {
 protected:
  void TearDown() override {
    // The glow test halves the time scale, which is global state; resetting it here keeps later
    // tests at normal speed.
    TimeManager::Reset();
    BossRushTest::TearDown();
  }

  // A door named `name` over `sequence`, keeping its record in `field`; every part a child
  // named as above, authored active except the lock-break effects and the camera lock.
  BossSequenceDoor& Door(const std::string& name, BossSequence* sequence, const std::string& field) {
    // Created inactive, so the component does not start on half-filled fields; Open activates it
    // once the test has finished wiring.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    BossSequenceDoor& door = o.AddComponent<BossSequenceDoor>();
    door.playerDataString = field;
    door.bossSequence = engine::Ref<BossSequence>(sequence);
    // Parts default to active, so a part that reads as hidden after Open was hidden by the door.
    // The four exceptions start inactive for the opposite reason: the lock-break has to turn them
    // on.
    const auto part = [&o](const char* partName, bool active = true) {
      return engine::Ref<SceneObject>(&Child(&o, partName, active));
    };
    door.completedDisplay = part("Completed");
    door.completedAllDisplay = part("Completed All");
    door.completedNoHitsDisplay = part("No Hits");
    door.boundNailDisplay = part("Bound Nail");
    door.boundHeartDisplay = part("Bound Heart");
    door.boundCharmsDisplay = part("Bound Charms");
    door.boundSoulDisplay = part("Bound Soul");
    door.boundAllDisplay = part("Bound All");
    door.boundAllBackboard = part("Bound All Backboard");
    door.lockSet = part("Lock Set");
    door.lockInteractPrompt = part("Lock Prompt");
    door.cameraLock = part("Camera Lock", false);
    door.unlockedSet = part("Unlocked Set");
    door.dreamReturnGate = part("Return Gate");
    door.lockBreakAnticEffects = part("Antic Effects", false);
    door.lockBreakRumbleSound = part("Rumble Sound", false);
    door.lockBreakEffects = part("Break Effects", false);
    // The machine sits on the door object itself. Its "To Scene" variable is declared here so that
    // the door has a string to fill and the test one to read.
    engine::Machine& challenge = o.AddComponent<engine::Machine>();
    challenge.SetName("Challenge");
    challenge.Variables().Add("To Scene", engine::VarType::String);
    challenge.AddState("Idle");
    door.challengeFSM = engine::Ref<engine::Machine>(&challenge);
    return door;
  }
  static void Open(BossSequenceDoor& door) { door.Object().SetActive(true); }
  static bool Shown(const BossSequenceDoor& door, const std::string& part) {
    // The part's own flag is read, not its state in the hierarchy, so an inactive door does not
    // make its parts look hidden. A name that matches no child also reads as not shown; names must
    // therefore match those given in Door, and the return gate is renamed once the door opens.
    const engine::Transform* child = door.Object().Transform().FindChild(part);
    return child != nullptr && child->Object().OwnActive();
  }
  std::map<std::string, bool> DecorationsOf(const BossSequenceDoor& door) {
    std::map<std::string, bool> shown;
    for (const char* part : Decorations) shown[part] = Shown(door, part);
    return shown;
  }
  static std::map<std::string, bool> Only(const std::vector<std::string>& on) {
    std::map<std::string, bool> shown;
    // Every decoration starts as false, so comparing the result with DecorationsOf also checks the
    // ones that should be hidden. A misspelled name in `on` would add a key of its own and make
    // the two maps unequal.
    for (const char* part : Decorations) shown[part] = false;
    for (const std::string& part : on) shown[part] = true;
    return shown;
  }
  void Enter(BossSequenceDoor& door, engine::Shape2D& who) {
    // The contact goes straight to the door through its Component base. No collider has to move
    // and no physics step is needed, so the effect can be checked on the next line.
    engine::Component& notices = door;
    notices.OnTriggerBegin(who);
  }
};

TEST_F(BossSequenceDoorTest, AnUnlockedSequenceKeepsTheLockUntilTheHeroInPositionEnters) {
  MakeCameras();
  MakeHero();
  BossSequence& sequence = Sequence("Seq", {&Scene("A")});
  BossSequenceDoor& door = Door("Door_A", &sequence, "bossDoorStateTier1");
  Open(door);
  Step1();

  EXPECT_TRUE(Shown(door, "Lock Set")) << "the lock keeps its authored look";
  EXPECT_FALSE(Shown(door, "Unlocked Set"));
  EXPECT_FALSE(Shown(door, "Lock Prompt"));
  EXPECT_TRUE(door.doUnlockSequence);

  // Each refused entry breaks one condition only: first a wrong tag while the hero is in position,
  // then the right tag while he is not.
  Enter(door, Toucher("Untagged"));
  hero->isHeroInPosition = false;
  Enter(door, Toucher("Player"));
  EXPECT_TRUE(door.doUnlockSequence) << "neither another collider nor a hero still walking in breaks the lock";
  EXPECT_FALSE(data->bossDoorStateTier1.unlocked);

  hero->isHeroInPosition = true;
  Enter(door, Toucher("Player"));
  EXPECT_FALSE(door.doUnlockSequence);
  // Checked before any frame is stepped: the record, the rumble flag and the roar object are all
  // set during the entry itself, while the roar machine reaches its state with the step that
  // follows.
  EXPECT_TRUE(data->bossDoorStateTier1.unlocked) << "saved before the lock-break plays";
  EXPECT_TRUE(shake->Variables().GetBool("RumblingMed"));
  EXPECT_EQ(roarLock->Variables().GetGameObject("Roar Object"), &door.Object());
  Step1();
  EXPECT_EQ(roarLock->ActiveStateName(), "ROAR ENTER");
  EXPECT_TRUE(Shown(door, "Camera Lock"));
  EXPECT_TRUE(Shown(door, "Antic Effects"));
  EXPECT_TRUE(Shown(door, "Rumble Sound"));

  // The step above already used 0.02 s, so this reaches 3.22 s and the next run 3.34 s, placing
  // the 3.3 s break between the two checks.
  Run(3.2);
  EXPECT_TRUE(Shown(door, "Lock Set")) << "3.22 s into the 3.3 s build-up";
  Run(0.12);
  EXPECT_FALSE(Shown(door, "Lock Set"));
  EXPECT_TRUE(Shown(door, "Unlocked Set"));
  EXPECT_TRUE(Shown(door, "Break Effects"));
  EXPECT_FALSE(Shown(door, "Camera Lock"));
  EXPECT_FALSE(Shown(door, "Rumble Sound"));
  EXPECT_FALSE(shake->Variables().GetBool("RumblingMed"));
  EXPECT_EQ(shake->ActiveStateName(), "BigShake") << "the rumble stops, then the big shake";
  EXPECT_EQ(roarLock->ActiveStateName(), "ROAR EXIT");
}

TEST_F(BossSequenceDoorTest, AnIncompleteRequiredDoorKeepsTheLockUntilItIsCompleted) {
  MakeHero();
  BossSequence& sequence = Sequence("Seq", {&Scene("A")});
  // Both doors share one unlocked sequence and differ only in their record field, so the
  // requirement is what holds the lock in place.
  BossSequenceDoor& required = Door("Door_B", &sequence, "bossDoorStateTier2");
  BossSequenceDoor& door = Door("Door_A", &sequence, "bossDoorStateTier1");
  door.requiredComplete.emplace_back(&required);
  Open(required);
  Open(door);
  Step1();

  // The hero is in position and the sequence is unlocked, yet the refused entry leaves
  // doUnlockSequence set, which lets a later entry try again.
  Enter(door, Toucher("Player"));
  EXPECT_TRUE(door.doUnlockSequence);
  EXPECT_FALSE(data->bossDoorStateTier1.unlocked);

  // This is a local copy; changing it does nothing to the player data until it is passed back to
  // CurrentCompletion.
  Completion done = required.CurrentCompletion();
  done.completed = true;
  required.CurrentCompletion(done);
  EXPECT_TRUE(data->bossDoorStateTier2.completed) << "writing the record saves it";
  Enter(door, Toucher("Player"));
  EXPECT_FALSE(door.doUnlockSequence) << "the check is made again on the next entry";
  EXPECT_TRUE(data->bossDoorStateTier1.unlocked);
}

TEST_F(BossSequenceDoorTest, AHeroBackThroughTheReturnGateSeesTheDoorOpenWithoutTheLockBreak) {
  // The entry gate name is the gate part's name, an underscore and the door's name. It has to be
  // set before Open, because the door compares it when it starts.
  gm->entryGateName = "Return Gate_Door_A";
  BossSequence& locked = Sequence("Seq", {&LockedScene("A")});
  BossSequenceDoor& door = Door("Door_A", &locked, "bossDoorStateTier1");
  BossSequenceDoor& other = Door("Door_B", &locked, "bossDoorStateTier2");
  Open(door);
  Open(other);
  // Doors are authored with the same gate name, so each adds its own name on activation; otherwise
  // the hero's entry point could not tell Door_A from Door_B.
  EXPECT_EQ(door.dreamReturnGate->name, "Return Gate_Door_A");
  EXPECT_EQ(other.dreamReturnGate->name, "Return Gate_Door_B");
  Step1();

  // Only the look changes on this path: the unlocked set shows although the sequence is locked,
  // and the record stays as it was.
  EXPECT_TRUE(door.IsEnteringFromGate());
  EXPECT_FALSE(Shown(door, "Lock Set"));
  EXPECT_TRUE(Shown(door, "Unlocked Set"));
  EXPECT_FALSE(door.doUnlockSequence);
  EXPECT_FALSE(data->bossDoorStateTier1.unlocked) << "the lock was never broken";
  EXPECT_TRUE(Shown(other, "Lock Set")) << "the other door is still locked";
  EXPECT_FALSE(Shown(other, "Unlocked Set"));
}

TEST_F(BossSequenceDoorTest, DecorationsShowTheRecordAndAllBindingsHideTheSingleOnes) {
  struct Row {
    const char* name;
    Completion record;
    bool sequenceUnlocked;
    std::vector<std::string> shown;
  };
  Completion all;
  // With allBindings set, the four single flags are set too, so the row proves that they give way
  // to the combined display instead of merely being absent.
  all.unlocked = all.completed = all.allBindings = all.noHits = true;
  all.boundNail = all.boundShell = all.boundCharms = all.boundSoul = true;
  Completion two;
  two.unlocked = two.completed = two.boundNail = two.boundSoul = true;
  Completion lockedWithFlags;
  // The `unlocked` flag stays false here. With a locked sequence this record shows nothing,
  // although `completed` and `boundShell` are set.
  lockedWithFlags.completed = lockedWithFlags.boundShell = true;
  Completion canUnlock = lockedWithFlags;
  // The one flag that differs from the row before: canUnlock alone is enough for the same record
  // to show, with boundShell appearing as "Bound Heart".
  canUnlock.canUnlock = true;
  const Row rows[] = {
      {"AllBindings", all, true, {"Completed", "Completed All", "No Hits", "Bound All", "Bound All Backboard"}},
      {"TwoBindings", two, true, {"Completed", "Bound Nail", "Bound Soul"}},
      {"LockedShowsTheEmptyRecord", lockedWithFlags, false, {}},
      {"CanUnlockShowsTheRecord", canUnlock, false, {"Completed", "Bound Heart"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows reuse one field, so the record is replaced before the next door opens and reads it.
    data->bossDoorStateTier3 = row.record;
    BossSequence& sequence = Sequence("Seq", {row.sequenceUnlocked ? &Scene("A") : &LockedScene("A")});
    BossSequenceDoor& door = Door(std::string("Door_") + row.name, &sequence, "bossDoorStateTier3");
    Open(door);
    Step1();
    EXPECT_EQ(DecorationsOf(door), Only(row.shown));
  }
}

TEST_F(BossSequenceDoorTest, LockedDoorsShareOneLockScreenMadeFromTheTemplate) {
  // The template lives in the asset scene, apart from the active scene where the doors are, and
  // both doors refer to it.
  SceneObject& screen = SceneObject::CreateIn(engine::World::AssetScene(), "Lock Screen", true);
  screen.AddComponent<BossDoorLockUI>();
  BossSequence& locked = Sequence("Seq", {&LockedScene("A")});
  BossSequenceDoor& first = Door("Door_A", &locked, "bossDoorStateTier1");
  BossSequenceDoor& second = Door("Door_B", &locked, "bossDoorStateTier2");
  for (BossSequenceDoor* door : {&first, &second}) {
    door->lockedUIPrefab = engine::Ref<SceneObject>(&screen);
    Open(*door);
  }
  Step1();

  ASSERT_TRUE(BossSequenceDoor::lockedUI);
  EXPECT_EQ(BossSequenceDoor::lockedUI->Object().name, "Lock Screen(Clone)");
  EXPECT_FALSE(BossSequenceDoor::lockedUI->Object().OwnActive()) << "hidden until a door shows it";
  int copies = 0;
  // The shared copy is still inactive, so the search has to reach inactive objects. A result of 1
  // also means that the template is not counted and that the second door reused the first one's
  // copy.
  for (BossDoorLockUI* ui : engine::World::FindAll<BossDoorLockUI>(true)) copies += ui != nullptr ? 1 : 0;
  EXPECT_EQ(copies, 1);
  // Shown through the second door, to prove that it drives the same shared screen.
  second.ShowLockUI(true);
  EXPECT_TRUE(BossSequenceDoor::lockedUI->Object().OwnActive());
}

TEST_F(BossSequenceDoorTest, TheChallengeMachineIsToldTheFirstSceneToPlay) {
  BossScene& base = Scene("B");
  BossScene& variant = LockedScene("V");
  // The variant is locked and names B as its base with substitution on, so the first scene to play
  // resolves to B, not to V or to the second entry C.
  variant.baseBoss = engine::Ref<BossScene>(&base);
  variant.substituteBoss = true;
  BossSequence& sequence = Sequence("Seq", {&variant, &Scene("C")});
  BossSequenceDoor& door = Door("Door_A", &sequence, "bossDoorStateTier1");
  Open(door);
  Step1();
  EXPECT_EQ(door.challengeFSM->Variables().GetString("To Scene"), "Scene_B");
}

TEST_F(BossSequenceDoorTest, TheGlowRisesOverTheBuildUpOnTheScaledClock) {
  MakeCameras();
  MakeHero();
  engine::Shader::Define({"Test/Flash", {{"_FlashAmount", engine::ShaderPropertyType::Float, {}, 0}}, {}, 1, 3000});
  std::shared_ptr<engine::Material> flash = engine::Material::Create(engine::Shader::Find("Test/Flash"));
  flash->name = "Flash";
  // A value other than the curve's start of 0 makes any write to the template visible in the check
  // below.
  flash->SetFloat("_FlashAmount", 0.25f);

  BossSequence& sequence = Sequence("Seq", {&Scene("A")});
  BossSequenceDoor& door = Door("Door_A", &sequence, "bossDoorStateTier1");
  door.lockBreakAnticTime = 2.0f;
  door.spriteFlashMaterial = engine::Asset<engine::Material>(flash);
  engine::SpriteDraw& glow = Child(&door.Object(), "Glow").AddComponent<engine::SpriteDraw>();
  glow.SetSharedMaterial(engine::Asset<engine::Material>(flash));
  engine::SpriteDraw& fade = Child(&door.Object(), "Fade", false).AddComponent<engine::SpriteDraw>();
  // The authored alpha of 0.8 is the level the fade ends at, not where it begins: the sprite
  // starts at 0 and is scaled by the curve. At a quarter of the build-up it is 0.8 × 0.15625 =
  // 0.125.
  fade.color = engine::Color(1.0f, 0.5f, 0.25f, 0.8f);
  door.glowSprites.emplace_back(&glow);
  door.fadeSprites.emplace_back(&fade);
  Open(door);
  Step1();

  // Halved before the entry, so the whole build-up runs on the slow clock; on an unscaled clock
  // the readings would come twice as early.
  TimeManager::SetTimeScale(0.5f);
  Step1();
  Enter(door, Toucher("Player"));
  engine::Material* glowing = glow.SharedMaterial().Get();
  ASSERT_NE(glowing, nullptr);
  EXPECT_NE(glowing, flash.get()) << "the glow sprites share a copy";
  EXPECT_FLOAT_EQ(flash->GetFloat("_FlashAmount"), 0.25f) << "the template is left alone";
  EXPECT_FLOAT_EQ(glowing->GetFloat("_FlashAmount"), 0.0f);
  EXPECT_TRUE(fade.Object().OwnActive());
  EXPECT_FLOAT_EQ(fade.color.a, 0.0f);

  // Frames of 0.02 s at half speed: 0.01 s of game time each. The curve is 3x² − 2x³.
  struct Reading {
    int frames;
    float flash;
  };
  // The frame counts add up: 50, 100 and 190 frames are 0.5, 1.0 and 1.9 s of the 2 s build-up. At
  // x = 0.25 the curve gives 0.1875 − 0.03125 = 0.15625, and at x = 0.95 it gives 2.7075 − 1.71475
  // = 0.99275.
  const Reading readings[] = {{50, 0.15625f}, {50, 0.5f}, {90, 0.99275f}};
  for (const Reading& r : readings) {
    Step1(r.frames);
    SCOPED_TRACE(engine::Time::NowDouble());
    EXPECT_NEAR(glowing->GetFloat("_FlashAmount"), r.flash, 2e-4);
    EXPECT_NEAR(fade.color.a, 0.8f * r.flash, 2e-4);
    EXPECT_FLOAT_EQ(fade.color.g, 0.5f);
    EXPECT_TRUE(Shown(door, "Lock Set"));
  }
  // Frame 202 is 2.02 s of game time, just past the end, so the values must land exactly on 1 and
  // 0.8 instead of overshooting.
  Step1(12);
  EXPECT_FLOAT_EQ(glowing->GetFloat("_FlashAmount"), 1.0f) << "the curve's end value, at the end";
  EXPECT_FLOAT_EQ(fade.color.a, 0.8f);
  EXPECT_FALSE(Shown(door, "Lock Set"));
  EXPECT_TRUE(Shown(door, "Unlocked Set"));
}

TEST_F(BossSequenceDoorTest, ARecordFieldThatIsMissingOrOfAnotherTypeReadsAsTheEmptyRecord) {
  struct Row {
    const char* field;
    const char* error;
  };
  const Row rows[] = {
      {"noSuchDoor", "PlayerData field: noSuchDoor does not exist!"},
      {"geo", "PlayerData field: geo, type Int32 does not match type: Completion"},
  };
  // A completed record in a field neither door names: the empty result below cannot come from
  // falling back to it.
  data->bossDoorStateTier1.completed = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    // Cleared for each row, because the comparison below expects exactly one error.
    log.Clear();
    BossSequence& sequence = Sequence("Seq", {&LockedScene("A")});
    BossSequenceDoor& door = Door(std::string("Door_") + row.field, &sequence, row.field);
    Open(door);
    Step1();
    // Compared before CurrentCompletion is called, so that this further read has no part in the
    // count.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{row.error});
    EXPECT_EQ(door.CurrentCompletion(), Completion::None());
    EXPECT_TRUE(Shown(door, "Lock Set"));
    EXPECT_FALSE(Shown(door, "Unlocked Set"));
  }
}

}  // namespace
