/*
 * Drives the challenge dialog of a boss door in a simulated world: a machine event opens it,
 * submits toggle its four binding buttons, and a begin or a cancel closes it and answers the
 * machine. The fixture supplies a template, a pooled voice and a door; the tests judge the outcome
 * by state names, loop counts, sprites and voice pitches. The spawned dialog, the selected count
 * and the running sequence are static, so one opening can affect the next. An expectation placed
 * before a Run checks what the call itself did, without waiting for frames.
 */
#include "bossrush/BossDoorChallengeUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossDoorChallengeUIBindingButton.h"
#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "bossrush/BossSequenceDoor.h"
#include "bossrush/ShowBossDoorChallengeUI.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiExecute.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "foundation/ObjectPool.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "tests/bossrush/BossRushTestKit.h"

namespace {

using engine::SceneObject;
using Button = BossDoorChallengeUIBindingButton;

// The door "Door_A" whose machine opens the scene's dialog on "OPEN" and notes which event the
// dialog sent back by its state ("Cancelled" or "Challenged"; a later challenge enters
// "Challenged" again, so a stray one shows). The dialog's template has the four buttons (each
// an icon image and a chain with an image) and an all-selected effect; the camera hub's shake
// machine counts the shakes it heard by state.
class BossDoorChallengeUITest : public bossrushtest::BossRushTest {
 protected:
  // The order matters: the template refers to the voice and the sprites, and the door's action
  // takes the template as its prefab, so each must exist before the next is built. The log is
  // cleared last so that a test reads just the messages it caused itself.
  void SetUp() override {
    BossRushTest::SetUp();
    MakeCameras();
    GameCameras* cameras = GameCameras::instance();
    shakes = &Hearing(cameras->Object(), {"EnemyKillShake", "AverageShake"}, "Shakes");
    Step1();
    cameras->cameraShakeFSM = engine::Ref<engine::Machine>(shakes);
    engine::SceneObject::Create("EventSystem").AddComponent<engine::UiEventSystem>();

    voice = &SceneObject::CreateIn(engine::World::AssetScene(), "Voice", true);
    voice->AddComponent<engine::SoundSource>().playOnEnable = false;
    ObjectPool::CreatePool(voice, 4, false);

    for (int i = 0; i < 3; ++i) {
      // The widths are 10, 20 and 30. Index 0 is a button's own look, 1 its selected look and 2
      // the look while all four are selected; the tests compare against these indices.
      sprites.push_back(engine::Sprite::Create(engine::Texture::Create(64, 16), engine::Rect(0, 0, float(10 * (i + 1)), 16)));
    }
    MakeTemplate();
    door = &MakeDoor("Door_A", "bossDoorStateTier1");
    Step1();
    log.Clear();
  }
  void TearDown() override {
    // The running sequence is static and would otherwise carry over into the next test.
    BossSequenceController::Reset();
    BossRushTest::TearDown();
  }

  void MakeTemplate() {
    // The template lives inactive in the asset scene, so it serves as a prefab and is never the
    // dialog on screen. The action spawns its own copy, which is why tests reach the dialog
    // through spawnedUI and not through this pointer.
    dialogTemplate = &SceneObject::CreateIn(engine::World::AssetScene(), "Door Dialog", false);
    dialogTemplate->AddComponent<engine::UiCanvas>();
    dialogTemplate->AddComponent<engine::UiCanvasGroup>();
    Animate(*dialogTemplate, Graph({"Idle", "Open", "Close"}, 0.5f));
    BossDoorChallengeUI& ui = dialogTemplate->AddComponent<BossDoorChallengeUI>();
    ui.audioPlayerPrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
    ui.allSelectedSound = Sound("All");
    SceneObject& effect = Child(dialogTemplate, "All Effect", false);
    Child(&effect, "Spark_1", false);
    Child(&effect, "Spark_2", false);
    ui.allSelectedEffect = engine::Ref<SceneObject>(&effect);
    // Pointers to the dialog's own fields let one loop fill all four. The order must match
    // ButtonAt, and it is also the bit order of the bindings: the button at index i stands for the
    // bit 1 << i.
    engine::Ref<Button>* slots[] = {&ui.boundNailButton, &ui.boundHeartButton, &ui.boundCharmsButton,
                                    &ui.boundSoulButton};
    const char* names[] = {"Nail", "Shell", "Charms", "Soul"};
    for (int i = 0; i < 4; ++i) {
      SceneObject& o = Child(dialogTemplate, names[i]);
      SceneObject& icon = Child(&o, "Icon");
      icon.AddComponent<engine::UiRect>();
      engine::UiImage& image = icon.AddComponent<engine::UiImage>();
      image.sprite = engine::Asset<engine::Sprite>(sprites[0]);
      Animate(icon, Graph({"Idle", "Select"}, 0.2f));
      SceneObject& chain = Child(&o, "Chain");
      chain.AddComponent<engine::UiRect>();
      chain.AddComponent<engine::UiImage>().sprite = engine::Asset<engine::Sprite>(sprites[0]);
      Animate(chain, Graph({"Idle", "Bind", "Unbind", "Bind All"}, 0.3f));
      SceneObject& bindAll = Child(&o, "Bind All Effect", false);
      // The button comes after its children because its fields point at their components: the
      // icon's image and animator, the chain's animator and the inactive effect.
      Button& b = o.AddComponent<Button>();
      b.iconImage = engine::Ref<engine::UiImage>(&image);
      b.iconAnimator = engine::Ref<engine::StateAnimator>(icon.Get<engine::StateAnimator>());
      b.chainAnimator = engine::Ref<engine::StateAnimator>(chain.Get<engine::StateAnimator>());
      b.selectedSprite = engine::Asset<engine::Sprite>(sprites[1]);
      b.allSelectedSprite = engine::Asset<engine::Sprite>(sprites[2]);
      b.bindAllEffect = engine::Ref<SceneObject>(&bindAll);
      b.audioSourcePrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
      b.selectedSound = Sound("Select");
      b.deselectedSound = Sound("Deselect");
      *slots[i] = engine::Ref<Button>(&b);
    }
  }

  BossSequenceDoor& MakeDoor(const std::string& name, const std::string& field) {
    // The door is made inactive and switched on at the end, so its components do not start before
    // the sequence, the gate, the states and the start state are in place.
    SceneObject& o = Child(nullptr, name, false);
    SceneObject& gate = Child(&o, "Gate");
    BossSequenceDoor& d = o.AddComponent<BossSequenceDoor>();
    // The name of the save field that holds this door's state. It comes back as the sequence's
    // playerData once a run begins, which is how the tests tell which door answered.
    d.playerDataString = field;
    d.bossSequence = engine::Ref<BossSequence>(&Sequence("Seq_" + name, {&Scene("A_" + name)}));
    d.dreamReturnGate = engine::Ref<SceneObject>(&gate);
    engine::Machine& m = o.AddComponent<engine::Machine>();
    m.SetName("Challenge");
    engine::State& idle = m.AddState("Idle");
    idle.AddTransition("OPEN", "Dialog");
    engine::State& dialog = m.AddState("Dialog");
    auto action = std::make_unique<ShowBossDoorChallengeUI>();
    action->Reset();
    action->prefab = engine::ObjectParam(engine::Ref<SceneObject>(dialogTemplate));
    action->cancelEvent = engine::EventRef("CANCEL");
    action->challengeEvent = engine::EventRef("CHALLENGE");
    // The state takes ownership of the action, so it has to be configured before this line; the
    // local pointer is empty afterwards.
    dialog.AddAction(std::move(action));
    dialog.AddTransition("CANCEL", "Cancelled");
    dialog.AddTransition("CHALLENGE", "Challenged");
    // The end states also take the challenge, so a stray one shows.
    for (const char* end : {"Cancelled", "Challenged"}) {
      engine::State& s = m.AddState(end);
      // Lets a finished door open the dialog a second time without a new machine.
      s.AddTransition("OPEN", "Dialog");
      s.AddTransition("CHALLENGE", "Challenged");
    }
    m.SetStartState("Idle");
    // The position here is the door index that Open takes: the fixture's Door_A is 0, and a door
    // made later in a test is 1.
    machines.push_back(&m);
    o.SetActive(true);
    return d;
  }

  AudioEvent Sound(const std::string& name) {
    AudioEvent sound;
    sound.Clip = engine::Ref<engine::SoundClip>(&Clip(name, 30.0));
    // Equal limits leave no random spread, so a pitch other than 1 on a spawned voice must come
    // from the button's own calculation.
    sound.PitchMin = 1.0f;
    sound.PitchMax = 1.0f;
    return sound;
  }

  // Opens the dialog through the door's machine and lets the open animation finish.
  BossDoorChallengeUI& Open(size_t doorIndex = 0) {
    // One second outlasts the half-second "Open" state, so on return the dialog accepts input. The
    // result comes from a static reference, so opening through another door still finds the same
    // dialog.
    machines[doorIndex]->SendEvent("OPEN");
    Run(1.0);
    BossDoorChallengeUI* ui = ShowBossDoorChallengeUI::spawnedUI.Get();
    EXPECT_NE(ui, nullptr);
    return *ui;
  }
  static Button& ButtonAt(BossDoorChallengeUI& ui, int i) {
    engine::Ref<Button>* slots[] = {&ui.boundNailButton, &ui.boundHeartButton, &ui.boundCharmsButton,
                                    &ui.boundSoulButton};
    return **slots[i];
  }
  // Submits on the button, as the event system does for the selection.
  static void Submit(Button& b) {
    engine::UiEventData data;
    engine::UiExecute::Send<engine::IUiSubmitHandler>(&b.Object(), data, &engine::IUiSubmitHandler::OnSubmit);
  }
  // The pitch of the sound spawned since the last call; -1 when none was.
  float NewPitch() {
    // Voices are told apart by object: the ones in heardVoices are skipped and new ones are added,
    // so a second call with no sound in between gives -1. If several are new, the last in the
    // pool's list wins, which is the all-selected sound after the fourth toggle.
    std::vector<SceneObject*> spawned;
    ObjectPool::GetSpawned(voice, spawned, false);
    float pitch = -1.0f;
    for (SceneObject* o : spawned) {
      if (std::find(heardVoices.begin(), heardVoices.end(), o) != heardVoices.end()) continue;
      heardVoices.push_back(o);
      pitch = o->Get<engine::SoundSource>()->pitch;
    }
    return pitch;
  }
  // The loop count rises with each entry into the state, including re-entry, so it serves as a
  // counter of the shakes heard.
  int ShakesOf(const std::string& state) const { return shakes->FindState(state)->LoopCount(); }
  static const engine::Sprite* Shown(Button& b) { return b.iconImage->sprite.Get(); }

  engine::Machine* shakes = nullptr;
  SceneObject* voice = nullptr;
  SceneObject* dialogTemplate = nullptr;
  BossSequenceDoor* door = nullptr;
  std::vector<engine::Machine*> machines;
  // Shared ownership here keeps the sprites alive for the whole test, and the raw pointers are
  // what Shown is compared with.
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  std::vector<SceneObject*> heardVoices;
};

TEST_F(BossDoorChallengeUITest, OpeningShowsTheDialogWithTheNailButtonSelected) {
  BossDoorChallengeUI& ui = Open();
  EXPECT_TRUE(ui.Object().OwnActive());
  EXPECT_EQ(machines[0]->ActiveStateName(), "Dialog") << "the action waits for the dialog";
  EXPECT_TRUE(ui.group->interactable);
  ASSERT_NE(engine::UiEventSystem::Current(), nullptr);
  // The event system is told of a first selection so that a submit or cancel has a target without
  // the player moving first.
  EXPECT_EQ(engine::UiEventSystem::Current()->Selected(), &ui.boundNailButton->Object());
  EXPECT_EQ(hud->ActiveStateName(), "OUT") << "the HUD hides";
  EXPECT_EQ(ui.canvas->worldCamera, GameCameras::instance()->hudCamera);
}

TEST_F(BossDoorChallengeUITest, TogglePitchRisesWithEachSelectionAndTheFourthBindsAll) {
  BossDoorChallengeUI& ui = Open();
  // The result is dropped on purpose: the call marks voices that are already out as heard, so the
  // first toggle's pitch is not mixed up with an earlier sound.
  NewPitch();
  // The pitch is 1 plus 0.125 for each button selected after the toggle: the first gives 1.125 and
  // the third 1 + 3 × 0.125 = 1.375.
  const float expected[] = {1.125f, 1.25f, 1.375f, 1.5f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Submit(ButtonAt(ui, i));
    EXPECT_TRUE(ButtonAt(ui, i).Selected());
    EXPECT_EQ(ShakesOf("EnemyKillShake"), i + 1);
    const float pitchOfToggle = NewPitch();
    if (i < 3) {
      EXPECT_NEAR(pitchOfToggle, expected[i], 1e-5f);
      EXPECT_EQ(Shown(ButtonAt(ui, i)), sprites[1].get());
      EXPECT_FALSE(ui.allPreviouslySelected);
    } else {
      // The fourth toggle and the all-selected sound: the newest pitch is the plain sound's.
      EXPECT_NEAR(pitchOfToggle, 1.0f, 1e-5f);
    }
  }
  // The count is shared by the whole button class, not kept by the dialog.
  EXPECT_EQ(Button::currentAmount, 4);
  EXPECT_TRUE(ui.allPreviouslySelected);
  EXPECT_EQ(ShakesOf("AverageShake"), 1);
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 5) << "four toggles and the all-selected sound";
  EXPECT_TRUE(ui.allSelectedEffect->OwnActive());
  const engine::Transform& effect = ui.allSelectedEffect->Transform();
  ASSERT_EQ(effect.ChildCount(), 2);
  // Both sparks start inactive in the template, so switching on their parent alone would not show
  // them; the dialog has to activate the children as well.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(effect.Child(i)->Object().OwnActive()) << i;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Shown(ButtonAt(ui, i)), sprites[2].get()) << i;
    EXPECT_TRUE(ButtonAt(ui, i).bindAllEffect->OwnActive()) << i;
  }
}

TEST_F(BossDoorChallengeUITest, DeselectingAfterAllFourReturnsEachButtonToItsOwnLook) {
  BossDoorChallengeUI& ui = Open();
  for (int i = 0; i < 4; ++i) Submit(ButtonAt(ui, i));
  Submit(ButtonAt(ui, 1));
  EXPECT_FALSE(ui.allPreviouslySelected);
  EXPECT_EQ(Shown(ButtonAt(ui, 1)), sprites[0].get());
  // The other three are still selected, so they drop from the all-selected sprite to the selected
  // one, not to their own look.
  for (int i : {0, 2, 3}) EXPECT_EQ(Shown(ButtonAt(ui, i)), sprites[1].get()) << i;
  // The effect goes off on all four buttons, including those that stay selected, because it
  // belongs to the complete set.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(ButtonAt(ui, i).bindAllEffect->OwnActive()) << i;
  // Marks the six voices so far as heard, so the next pitch read belongs to the next toggle.
  NewPitch();
  // Another deselection is a plain toggle.
  Submit(ButtonAt(ui, 2));
  EXPECT_EQ(Shown(ButtonAt(ui, 2)), sprites[0].get());
  EXPECT_EQ(Shown(ButtonAt(ui, 0)), sprites[1].get());
  // Deselecting uses the same formula with the count after the toggle: four selected, minus button
  // 1, minus button 2 leaves two, and 1 + 2 × 0.125 = 1.25.
  EXPECT_NEAR(NewPitch(), 1.25f, 1e-5f) << "two still selected";
  // Still the one shake from completing the set; leaving the set must not add another.
  EXPECT_EQ(ShakesOf("AverageShake"), 1);
}

TEST_F(BossDoorChallengeUITest, BeginningStartsTheRunWithTheSelectedBindingsAndSendsOnlyTheChallenge) {
  BossDoorChallengeUI& ui = Open();
  int hidden = 0;
  // Counts how often the dialog reports itself hidden. Closing by a begun challenge must not raise
  // this, or the door could be answered twice.
  ui.OnHidden.Add([&] { ++hidden; });
  Submit(ButtonAt(ui, 1));
  Submit(ButtonAt(ui, 3));
  ui.Begin();
  // No frame has passed since Begin, so the challenge is sent within the call, unlike a cancel,
  // which waits for the close animation.
  EXPECT_EQ(machines[0]->ActiveStateName(), "Challenged");
  ASSERT_TRUE(BossSequenceController::IsInSequence());
  // Buttons 1 and 3 set the bits 2 and 8, and 2 + 8 = 10.
  EXPECT_EQ(int(BossSequenceController::currentData->bindings), 10);
  EXPECT_EQ(BossSequenceController::currentData->playerData, "bossDoorStateTier1");
  // The gate child's name and the door's name joined by an underscore, so the return entry is
  // distinct for each door.
  EXPECT_EQ(data->bossReturnEntryGate, "Gate_Door_A");
  Run(1.0);
  EXPECT_EQ(hidden, 0);
  EXPECT_FALSE(ui.Object().OwnActive());
  EXPECT_EQ(hud->ActiveStateName(), "IN");
  EXPECT_EQ(Button::currentAmount, 0) << "a closed dialog counts no selection";
}

TEST_F(BossDoorChallengeUITest, CancellingSendsOnlyTheCancelAndASecondOpeningIsUnselected) {
  BossDoorChallengeUI& ui = Open();
  Submit(ButtonAt(ui, 0));
  Submit(ButtonAt(ui, 2));
  engine::UiEventData cancel;
  // The cancel goes to a button, as it would from the current selection, so this covers the route
  // from a button's handler to the closing dialog.
  engine::UiExecute::Send<engine::IUiCancelHandler>(&ui.boundCharmsButton->Object(), cancel,
                                                    &engine::IUiCancelHandler::OnCancel);
  EXPECT_EQ(machines[0]->ActiveStateName(), "Dialog") << "the close animation plays first";
  Run(1.0);
  EXPECT_EQ(machines[0]->ActiveStateName(), "Cancelled");
  EXPECT_FALSE(BossSequenceController::IsInSequence());
  EXPECT_FALSE(ui.Object().OwnActive());

  BossDoorChallengeUI& again = Open();
  EXPECT_EQ(&again, &ui) << "one dialog per scene";
  for (int i = 0; i < 4; ++i) {
    // The dialog object is reused, so the selections of 0 and 2 from the first opening have to be
    // undone explicitly; a leftover would show here.
    EXPECT_FALSE(ButtonAt(ui, i).Selected()) << i;
    EXPECT_EQ(Shown(ButtonAt(ui, i)), sprites[0].get()) << i;
  }
  // The handlers of the cancelled opening are gone: beginning now sends one challenge.
  ui.Begin();
  EXPECT_EQ(machines[0]->ActiveStateName(), "Challenged");
  // If the first opening's handler were still attached, a second challenge would enter
  // "Challenged" again and the count would be 2.
  EXPECT_EQ(machines[0]->FindState("Challenged")->LoopCount(), 1);
}

TEST_F(BossDoorChallengeUITest, ARunBegunAtAnotherDoorAnswersOnlyThatDoor) {
  // Becomes machine 1. Both doors share the one spawned dialog, so its handlers must follow the
  // door that opened it last.
  MakeDoor("Door_B", "bossDoorStateTier2");
  Step1();
  BossDoorChallengeUI& ui = Open(0);
  ui.Hide();
  Run(1.0);
  ASSERT_EQ(machines[0]->ActiveStateName(), "Cancelled");
  Open(1);
  ui.Begin();
  EXPECT_EQ(machines[1]->ActiveStateName(), "Challenged");
  // "Cancelled" also has a CHALLENGE transition, so a handler left over from the first door would
  // have moved this machine on.
  EXPECT_EQ(machines[0]->ActiveStateName(), "Cancelled");
  EXPECT_EQ(BossSequenceController::currentData->playerData, "bossDoorStateTier2");
}

TEST_F(BossDoorChallengeUITest, ATargetWithoutADoorIsCancelledAndNotShown) {
  // The machine is set up like a door's, but its object carries no BossSequenceDoor, and that
  // alone is what the action must notice.
  SceneObject& o = SceneObject::Create("Not_A_Door");
  engine::Machine& m = o.AddComponent<engine::Machine>();
  m.AddState("Idle").AddTransition("OPEN", "Dialog");
  engine::State& dialog = m.AddState("Dialog");
  auto action = std::make_unique<ShowBossDoorChallengeUI>();
  action->Reset();
  action->prefab = engine::ObjectParam(engine::Ref<SceneObject>(dialogTemplate));
  action->cancelEvent = engine::EventRef("CANCEL");
  dialog.AddAction(std::move(action));
  dialog.AddTransition("CANCEL", "Cancelled");
  m.AddState("Cancelled");
  Step1();
  m.SendEvent("OPEN");
  // Checked without a frame in between: the action cancels while the event is being handled, so
  // the machine is not left waiting for a dialog that never shows.
  EXPECT_EQ(m.ActiveStateName(), "Cancelled");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShowBossDoorChallengeUI: the target has no BossSequenceDoor"));
  // The dialog is spawned even on this path but stays inactive, and the HUD machine never receives
  // its "OUT".
  ASSERT_NE(ShowBossDoorChallengeUI::spawnedUI.Get(), nullptr);
  EXPECT_FALSE(ShowBossDoorChallengeUI::spawnedUI->Object().OwnActive());
  EXPECT_EQ(hud->ActiveStateName(), "Idle");
}

}  // namespace
