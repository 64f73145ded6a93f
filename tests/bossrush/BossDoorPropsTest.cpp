/*
 * Builds the props around the boss doors by hand and checks how they follow the player's saved
 * door records. A case writes records into `data`, creates the doors and props, steps a frame so
 * that they start, and then sends a contact straight to a trigger or prop. What follows is read
 * from the saved flags, the animator state and which objects are active. Records have to be in
 * place before the frame in which a door starts, because that is when the door reads them. `data`
 * outlives a change of room, so a second visit shows what a prop really stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bossrush/BossDoorCage.h"
#include "bossrush/BossDoorCompletionStates.h"
#include "bossrush/BossDoorTargetLock.h"
#include "bossrush/BossSequenceBindingsDisplay.h"
#include "bossrush/BossSequenceBindingsDoor.h"
#include "bossrush/BossSequenceDoor.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraControlAnimationEvents.h"
#include "tests/bossrush/BossRushTestKit.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using Completion = BossSequenceDoor::Completion;

class BossDoorPropsTest : public bossrushtest::BossRushTest {
 protected:
  // A door with no parts keeping its record in `field`; it starts with the next frame.
  static BossSequenceDoor& Door(const std::string& field) {
    // The object stays inactive until `playerDataString` is set, so the door does not come to life
    // with its default field name.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Door_" + field, false);
    BossSequenceDoor& door = o.AddComponent<BossSequenceDoor>();
    door.playerDataString = field;
    o.SetActive(true);
    return door;
  }
  // The flags follow the order nail, shell, charms, soul: Completed(true, false, false, true) is a
  // finished door with two bindings, nail and soul. The other fields of the record keep their
  // defaults.
  static Completion Completed(bool nail = false, bool shell = false, bool charms = false, bool soul = false) {
    Completion c;
    c.unlocked = c.completed = true;
    c.boundNail = nail;
    c.boundShell = shell;
    c.boundCharms = charms;
    c.boundSoul = soul;
    return c;
  }
  static TriggerEnterEvent& Trigger() {
    return SceneObject::Create("Unlock Trigger").AddComponent<TriggerEnterEvent>();
  }
  void EnterTrigger(TriggerEnterEvent& trigger) {
    // Access is checked against the static type, so calling through the base compiles whatever
    // access the derived class gives its handler. The handler runs inside this call, with no
    // physics step, which lets a case tell what is stored at once from what is stored later.
    engine::Component& notices = trigger;
    notices.OnTriggerBegin(Toucher("Player"));
  }
  static void Enter(engine::Component& prop, engine::Shape2D& who) { prop.OnTriggerBegin(who); }
  // A fresh room, as a new visit: the props of the last one are gone.
  void Revisit(const std::string& name) {
    // The old scene is remembered before the switch, since afterwards ActiveScene() is the new
    // one. Pointers and references to props of the old room dangle once this returns.
    engine::Scene* previous = &engine::World::ActiveScene();
    engine::World::SetActiveScene(engine::World::AddScene(name, 2));
    engine::World::RemoveScene(*previous);
  }
};

// Cage

TEST_F(BossDoorPropsTest, TheCageOpensOnEntryOnlyOnceTheRequiredDoorsAreCompleted) {
  MakeCameras();
  MakeHero();
  data->bossDoorStateTier1 = Completed();
  BossSequenceDoor& done = Door("bossDoorStateTier1");
  BossSequenceDoor& open = Door("bossDoorStateTier2");
  TriggerEnterEvent& trigger = Trigger();
  SceneObject& o = SceneObject::Create("Cage");
  engine::StateAnimator& animator = Animate(o, Graph({"Idle", "Unlock"}, 0.5f));
  o.AddComponent<CameraControlAnimationEvents>();
  BossDoorCage& cage = o.AddComponent<BossDoorCage>();
  // One of the two required doors is completed at this point, so the first entry has to be
  // refused.
  cage.requiredComplete = {engine::Ref<BossSequenceDoor>(&done), engine::Ref<BossSequenceDoor>(&open)};
  cage.unlockTrigger = engine::Ref<TriggerEnterEvent>(&trigger);
  Step1();

  // The refused entry must not use up the trigger: the same one has to work again below.
  EnterTrigger(trigger);
  Step1();
  EXPECT_FALSE(data->bossDoorCageUnlocked) << "the second door is not completed";
  EXPECT_TRUE(IsPlaying(animator, "Idle"));

  // The door has already read its record at its start, so the new one is handed over through the
  // door. Now two of two are completed.
  Completion c = Completed();
  open.CurrentCompletion(c);
  EnterTrigger(trigger);
  EXPECT_TRUE(data->bossDoorCageUnlocked) << "stored before the animation";
  Step1();
  EXPECT_TRUE(IsPlaying(animator, "Unlock"));

  // The shake and the lock are called directly instead of waiting for an animation to do it. The
  // shake variable changes within the call, while the roar lock's state is read one frame later.
  cage.StartShakeLock();
  EXPECT_TRUE(shake->Variables().GetBool("RumblingSmall"));
  Step1();
  EXPECT_EQ(roarLock->ActiveStateName(), "ROAR ENTER");
  EXPECT_EQ(roarLock->Variables().GetGameObject("Roar Object"), &o);
  cage.StopShakeLock();
  Step1();
  EXPECT_FALSE(shake->Variables().GetBool("RumblingSmall"));
  EXPECT_EQ(roarLock->ActiveStateName(), "ROAR EXIT");

  Revisit("Room_B");
  SceneObject& again = SceneObject::Create("Cage");
  // No doors, no trigger and no entry here: the flag stored on the first visit is what switches
  // this cage off.
  again.AddComponent<BossDoorCage>();
  Step1();
  EXPECT_FALSE(again.OwnActive()) << "an open cage is gone on the next visit";
}

// Target lock

TEST_F(BossDoorPropsTest, TheTargetLockJudgesTheDoorsAfterTheyReadTheirRecords) {
  data->bossDoorStateTier1 = Completed();
  // The lock is made first: without the doors' earlier start it would see empty records.
  TriggerEnterEvent& trigger = Trigger();
  // Inactive while it is put together, so the animator and the trigger are set before the lock
  // wakes.
  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Target Lock", false);
  engine::StateAnimator& animator = Animate(o, Graph({"Idle", "Unlock", "Unlocked"}, 0.5f));
  BossDoorTargetLock& lock = o.AddComponent<BossDoorTargetLock>();
  lock.animator = engine::Ref<engine::StateAnimator>(&animator);
  lock.unlockTrigger = engine::Ref<TriggerEnterEvent>(&trigger);
  // Both indicators begin in the opposite of their expected state, so each check proves that the
  // lock switched the object.
  SceneObject& first = Child(nullptr, "Indicator 1", false);
  SceneObject& second = Child(nullptr, "Indicator 2", true);
  o.SetActive(true);
  BossSequenceDoor& done = Door("bossDoorStateTier1");
  BossSequenceDoor& open = Door("bossDoorStateTier2");
  // The targets need the doors, which are made after the lock, but must be filled in before Step1,
  // where the lock starts and judges them.
  lock.targets = {{engine::Ref<BossSequenceDoor>(&done), engine::Ref<SceneObject>(&first)},
                  {engine::Ref<BossSequenceDoor>(&open), engine::Ref<SceneObject>(&second)}};
  Step1();

  EXPECT_TRUE(first.OwnActive());
  EXPECT_FALSE(second.OwnActive());
  EnterTrigger(trigger);
  // Twice the 0.5 of the animation, so an unlock started by mistake would have been stored by now.
  Run(1.0);
  EXPECT_FALSE(data->finalBossDoorUnlocked) << "not every target is met";

  // Written before the new doors start, so both read a completed record and the new lock finds
  // every target met.
  data->bossDoorStateTier2 = Completed();
  Revisit("Room_B");
  TriggerEnterEvent& trigger2 = Trigger();
  SceneObject& o2 = SceneObject::Create("Target Lock");
  engine::StateAnimator& animator2 = Animate(o2, Graph({"Idle", "Unlock", "Unlocked"}, 0.5f));
  BossDoorTargetLock& lock2 = o2.AddComponent<BossDoorTargetLock>();
  lock2.animator = engine::Ref<engine::StateAnimator>(&animator2);
  lock2.unlockTrigger = engine::Ref<TriggerEnterEvent>(&trigger2);
  for (const char* field : {"bossDoorStateTier1", "bossDoorStateTier2"}) {
    lock2.targets.push_back({engine::Ref<BossSequenceDoor>(&Door(field)),
                             engine::Ref<SceneObject>(&Child(nullptr, std::string("Indicator ") + field, false))});
  }
  Step1();
  EnterTrigger(trigger2);
  Step1();
  EXPECT_TRUE(IsPlaying(animator2, "Unlock"));
  EXPECT_FALSE(data->finalBossDoorUnlocked) << "stored after the animation";
  // Just past the 0.5 given to the graph, so Unlock has ended. Unlike the cage, this prop writes
  // its flag at that point and not on entry.
  Run(0.52);
  EXPECT_TRUE(data->finalBossDoorUnlocked);
  EXPECT_TRUE(trigger2.OnTriggerEntered.Empty()) << "only the first entry counts";
  (void)animator;
}

TEST_F(BossDoorPropsTest, AnOpenTargetLockShowsItsOpenLookAndAnEmptyFieldIsNotSaved) {
  // The lock's field name is left at its default, which is this flag, so no entry or target is
  // needed to show it open.
  data->finalBossDoorUnlocked = true;
  SceneObject& o = SceneObject::Create("Target Lock");
  engine::StateAnimator& animator = Animate(o, Graph({"Idle", "Unlock", "Unlocked"}, 0.5f));
  BossDoorTargetLock& lock = o.AddComponent<BossDoorTargetLock>();
  lock.animator = engine::Ref<engine::StateAnimator>(&animator);
  Step1(2);
  EXPECT_TRUE(IsPlaying(animator, "Unlocked"));

  // With an empty name, reading gives false and writing logs an error. The list is compared whole,
  // so the read must not have logged anything itself.
  lock.playerData.clear();
  EXPECT_FALSE(lock.IsUnlocked());
  lock.IsUnlocked(true);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Can't save an empty PlayerData bool!"});
}

// Completion states

TEST_F(BossDoorPropsTest, TheCompletionStatesAdvanceOneStatePerVisit) {
  // Three completed doors, not in a row: what counts is how many there are, not which. State 0
  // stands for none, so the highest state reached is 3.
  data->bossDoorStateTier1 = data->bossDoorStateTier2 = data->bossDoorStateTier4 = Completed();
  data->bossDoorEntranceTextSeen = 0;
  // Each visit shows one state more than the counter, up to 3. The counter reads 0, 1, 2, 3 on
  // arrival, the states shown are 1, 2, 3, 3, and the entry stores the shown one. The fourth visit
  // proves that it stops there.
  for (int visit = 1; visit <= 4; ++visit) {
    SCOPED_TRACE(visit);
    Revisit("Room_" + std::to_string(visit));
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "States", false);
    std::vector<engine::Machine*> machines;
    std::vector<BossDoorCompletionStates::CompletionState> list;
    for (int i = 0; i < 5; ++i) {
      SceneObject& state = Child(&o, "State " + std::to_string(i));
      machines.push_back(&Hearing(state, {"SHOW"}));
      // State 3 alone carries an event, so its machine must stay in Idle until visit 3.
      list.push_back({engine::Ref<SceneObject>(&state), i == 3 ? "SHOW" : ""});
    }
    BossDoorCompletionStates& states = o.AddComponent<BossDoorCompletionStates>();
    states.stateSeenPlayerData = "bossDoorEntranceTextSeen";
    states.completionStates = list;
    o.SetActive(true);
    Step1(2);
    const int expected = visit < 3 ? visit : 3;  // three doors completed
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(states.completionStates[size_t(i)].stateObject->OwnActive(), i == expected) << "state " << i;
    }
    EXPECT_EQ(machines[3]->ActiveStateName(), expected == 3 ? "SHOW" : "Idle");
    EXPECT_EQ(data->bossDoorEntranceTextSeen, visit - 1) << "stored only by the entry";
    Enter(states, Toucher("Player"));
    EXPECT_EQ(data->bossDoorEntranceTextSeen, expected);
  }
}

TEST_F(BossDoorPropsTest, CompletionStatesWithoutStatesOrWithAMissingCounterStayInTheList) {
  data->bossDoorStateTier1 = Completed();
  SceneObject& o = SceneObject::Create("No States");
  BossDoorCompletionStates& empty = o.AddComponent<BossDoorCompletionStates>();
  SceneObject& p = SceneObject::CreateIn(engine::World::ActiveScene(), "Missing Counter", false);
  BossDoorCompletionStates& missing = p.AddComponent<BossDoorCompletionStates>();
  // Counting on from -9999 would give an index far outside the list, so the index has to be held
  // at 0.
  missing.stateSeenPlayerData = "noSuchCounter";
  SceneObject& only = Child(&p, "State 0", false);
  SceneObject& next = Child(&p, "State 1", true);
  missing.completionStates = {{engine::Ref<SceneObject>(&only), ""}, {engine::Ref<SceneObject>(&next), ""}};
  p.SetActive(true);
  Step1(2);
  EXPECT_EQ(empty.completedIndex, 0);
  EXPECT_EQ(missing.completedIndex, 0) << "a counter that reads -9999 shows the first state";
  EXPECT_TRUE(only.OwnActive());
  EXPECT_FALSE(next.OwnActive());
}

// Bindings

TEST_F(BossDoorPropsTest, BindingsAreCountedOnCompletedDoorsOnly) {
  // Two bindings here and four on the next door make 6. The two on the fifth door are left out
  // because it is not completed. The total of 20 is five doors with four bindings each, completed
  // or not.
  data->bossDoorStateTier1 = Completed(true, false, false, true);
  data->bossDoorStateTier3 = Completed(true, true, true, true);
  data->bossDoorStateTier5.boundNail = data->bossDoorStateTier5.boundSoul = true;  // not completed
  // Neither count can be -1, so a value that was not written shows up.
  int total = -1;
  int completed = -1;
  BossSequenceBindingsDisplay::CountBindings(total, completed);
  EXPECT_EQ(completed, 6);
  EXPECT_EQ(total, 20);

  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Display", false);
  BossSequenceBindingsDisplay& display = o.AddComponent<BossSequenceBindingsDisplay>();
  // Even icons start on and odd ones off. With 6 earned, icons 1, 3 and 5 must be switched on and
  // icon 6 off, so both directions are tested.
  for (int i = 0; i < 8; ++i) display.bindingIcons.emplace_back(&Child(&o, "Icon " + std::to_string(i), i % 2 == 0));
  o.SetActive(true);
  Step1();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(display.bindingIcons[size_t(i)]->OwnActive(), i < 6) << "icon " << i;
}

TEST_F(BossDoorPropsTest, ABindingsDoorOpensOnTheNextEntryOnceItsIconsAreEarned) {
  MakeHero();
  data->bossDoorStateTier1 = Completed(true, false, false, true);
  data->bossDoorStateTier3 = Completed(true, true, true, true);
  // Plain pointers to objects the scene owns; they are good until Revisit removes that scene.
  struct Made {
    BossSequenceBindingsDoor* door;
    engine::StateAnimator* animator;
    SceneObject* gate;
  };
  const auto make = [this](const std::string& name, int icons) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    BossSequenceBindingsDoor& door = o.AddComponent<BossSequenceBindingsDoor>();
    engine::StateAnimator& animator = Animate(o, Graph({"Idle", "Unlock", "Unlocked"}, 0.5f));
    door.animator = engine::Ref<engine::StateAnimator>(&animator);
    SceneObject& gate = Child(&o, "Door Gate");
    door.transitionPointDoor = engine::Ref<SceneObject>(&gate);
    for (int i = 0; i < icons; ++i) door.bindingIcons.emplace_back(&Child(&o, "Icon " + std::to_string(i), false));
    o.SetActive(true);
    return Made{&door, &animator, &gate};
  };
  const Made eight = make("Eight", 8);
  // Given its own flag so that the two doors do not share one; "Six" keeps the default field. It
  // can still be set here because the door starts in the next Step1.
  eight.door->playerData = "bossDoorCageUnlocked";
  const Made six = make("Six", 6);
  Step1();

  EXPECT_FALSE(eight.gate->OwnActive());
  EXPECT_FALSE(eight.door->shouldBeUnlocked);
  // Decided at the start by comparing earned bindings with the number of icons: 6 earned meets 6
  // icons but not 8.
  EXPECT_TRUE(six.door->shouldBeUnlocked);
  EXPECT_FALSE(six.gate->OwnActive()) << "earned, but not opened before the hero comes";

  Enter(*eight.door, Toucher("Player"));
  Enter(*six.door, Toucher("Player"));
  EXPECT_FALSE(data->bossDoorCageUnlocked) << "6 of 8 icons earned";
  EXPECT_TRUE(data->blueRoomDoorUnlocked) << "stored before the animation";
  Step1();
  EXPECT_TRUE(IsPlaying(*six.animator, "Unlock"));
  EXPECT_EQ(roarLock->ActiveStateName(), "ROAR ENTER");
  EXPECT_FALSE(six.gate->OwnActive());
  // Past the 0.5 of Unlock: the gate appears and the hero is released when the animation ends,
  // though the flag was stored on entry.
  Run(0.52);
  EXPECT_TRUE(six.gate->OwnActive());
  EXPECT_EQ(roarLock->ActiveStateName(), "ROAR EXIT");
  EXPECT_FALSE(eight.gate->OwnActive());

  Revisit("Room_B");
  const Made again = make("Six", 6);
  Step1(2);
  // Nobody enters this time. The stored flag alone opens the gate and puts the animator straight
  // into its final state.
  EXPECT_TRUE(again.door->isUnlocked);
  EXPECT_TRUE(again.gate->OwnActive());
  EXPECT_TRUE(IsPlaying(*again.animator, "Unlocked"));
}

}  // namespace
