/*
 * Drives the boss challenge dialog from a statue's inspect machine through to the fight and back
 * into the saved records. A test fills a record in the player data, builds a statue, sends "OPEN"
 * and then either hides the dialog or loads a tier; the machine's state shows which answer
 * arrived. One spawned dialog serves repeated openings, so several tests check that nothing from
 * an earlier opening remains. The chosen scene, the fight set-up and the remembered tier are
 * static, and the teardown clears the load manager and the static variables before the base class
 * finishes.
 */
#include "bossrush/BossChallengeUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossScene.h"
#include "bossrush/BossSceneController.h"
#include "bossrush/BossStatue.h"
#include "bossrush/BossStatueLoadManager.h"
#include "bossrush/ShowBossChallengeUI.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "persistence/StaticVariableList.h"
#include "presentation/GameCameras.h"
#include "tests/bossrush/BossRushTestKit.h"
#include "ui/widgets/MenuButton.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using Completion = BossStatue::Completion;
using Display = BossChallengeUI::ButtonDisplay;

// Gives a record that is already unlocked and seen, so a test varies just the tiers. The tier 3
// effect counts as unseen unless the last argument says otherwise.
Completion Record(bool t1, bool t2, bool t3 = false, bool seenTier3 = false) {
  Completion c;
  c.isUnlocked = true;
  c.hasBeenSeen = true;
  c.completedTier1 = t1;
  c.completedTier2 = t2;
  c.completedTier3 = t3;
  c.seenTier3Unlock = seenTier3;
  return c;
}

// A hall in "Room_A" whose statues open the one dialog through their inspect machine on "OPEN";
// the machine's state tells how the dialog answered: "Cancelled" (the action finished) or
// "Selected" (the level-selected event). The dialog's idle state is 0.3 s long, its close state
// 0.6 s. Fight scenes are registered in code.
class BossChallengeUITest : public bossrushtest::BossRushTest {
 protected:
  // The HUD camera and the event system exist before a dialog opens, because the dialog draws with
  // the one and selects its first button through the other. The log is cleared last, so that tests
  // which look for an error see messages from their own steps.
  void SetUp() override {
    BossRushTest::SetUp();
    MakeCameras();
    hudCamera = &Child(nullptr, "HudCamera").AddComponent<engine::Camera>();
    GameCameras::instance()->hudCamera = engine::Ref<engine::Camera>(hudCamera);
    SceneObject::Create("EventSystem").AddComponent<engine::UiEventSystem>();
    MakeTemplate();
    Step1();
    log.Clear();
  }
  void TearDown() override {
    BossStatueLoadManager::Clear();
    StaticVariableList::Discard();
    BossRushTest::TearDown();
  }

  // The template sits inactive in the asset scene, and the action is given it as a prefab to spawn
  // from. Its position is deliberately not the origin, so a test can tell that the instance keeps
  // it.
  void MakeTemplate() {
    dialogTemplate = &SceneObject::CreateIn(engine::World::AssetScene(), "Statue Dialog", false);
    dialogTemplate->Transform().SetPosition(engine::Vec3(3, 7, 0));
    dialogTemplate->AddComponent<engine::UiCanvas>();
    dialogTemplate->AddComponent<engine::UiCanvasGroup>();
    graph_.AddLayer("Base");
    // The two lengths differ so that a test can tell which state's length a close waits for: 0.3 s
    // while idle, 0.6 s in the close state.
    for (const auto& [state, length] : {std::pair{"Idle", 0.3f}, std::pair{"CV_Challenge_Close", 0.6f}}) {
      engine::AnimState s;
      s.name = state;
      s.length = length;
      graph_.AddState(0, s);
    }
    Animate(*dialogTemplate, graph_);
    BossChallengeUI& ui = dialogTemplate->AddComponent<BossChallengeUI>();
    ui.bossNameText = engine::Ref<engine::UiText>(&Text("Name"));
    ui.descriptionText = engine::Ref<engine::UiText>(&Text("Description"));
    MenuButton& back = Child(dialogTemplate, "Back").AddComponent<MenuButton>();
    // Pointers to the three displays let one loop fill them in tier order; index 0 is tier 1, the
    // same numbering LoadBoss takes.
    Display* displays[] = {&ui.tier1Button, &ui.tier2Button, &ui.tier3Button};
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = Child(dialogTemplate, "Tier_" + std::to_string(i + 1));
      // The group's alpha is what dims a tier that cannot be chosen.
      o.AddComponent<engine::UiCanvasGroup>();
      displays[i]->completeImage = engine::Ref<engine::UiImage>(&Image(o, "Complete"));
      displays[i]->incompleteImage = engine::Ref<engine::UiImage>(&Image(o, "Incomplete"));
      MenuButton& button = o.AddComponent<MenuButton>();
      button.navigation = engine::UiNavigation::Explicit();
      // A left neighbour is set in advance because the dialog rewires up and down when it opens
      // and must leave this link alone.
      button.navigation.selectOnLeft = engine::Ref<engine::UiSelectable>(&back);
      displays[i]->button = engine::Ref<MenuButton>(&button);
    }
    ui.firstSelected = ui.tier1Button.button;
    ui.tier3UnlockEffect = engine::Ref<SceneObject>(&Child(dialogTemplate, "Unlock Effect", false));
  }
  engine::UiText& Text(const std::string& name) {
    SceneObject& o = Child(dialogTemplate, name);
    o.AddComponent<engine::UiRect>();
    return o.AddComponent<engine::UiText>();
  }
  static engine::UiImage& Image(SceneObject& parent, const std::string& name) {
    SceneObject& o = Child(&parent, name);
    o.AddComponent<engine::UiRect>();
    return o.AddComponent<engine::UiImage>();
  }

  // A boss scene for "Scene_" + name with a tier asset per tier ("Scene_" + name + "_T1" ...).
  BossScene& Tiered(const std::string& name) {
    // The tiers get scenes with different names, so the scene name stored by a choice tells both
    // the version and the tier: index 1 at "Statue_A" ends in "Scene_Statue_A_T2".
    BossScene& scene = Scene(name);
    scene.tier1Scene = engine::Ref<BossScene>(&Scene(name + "_T1"));
    scene.tier2Scene = engine::Ref<BossScene>(&Scene(name + "_T2"));
    scene.tier3Scene = engine::Ref<BossScene>(&Scene(name + "_T3"));
    return scene;
  }
  // A fight scene whose controller takes the armed set-up, with a "Dream Return" machine.
  static void FightScene(const std::string& sceneName) {
    // Registering is also what makes the scene exist for the dialog: a choice whose scene was not
    // registered ends as an error. The builder runs when the scene is loaded, so the controller
    // wakes up then and takes the waiting set-up.
    engine::Scenes::Register(sceneName, [](engine::Scene& scene) {
      SceneObject& o = SceneObject::CreateIn(scene, "Boss Scene Controller");
      Hearing(o, {"DREAM RETURN"}, "Dream Return");
      BossSceneController& controller = o.AddComponent<BossSceneController>();
      // Without transitions and without a wait after the bosses die, the end of the fight takes a
      // few frames.
      controller.doTransition = false;
      controller.doTransitionOut = false;
      controller.bossesDeadWaitTime = 0.0f;
    });
  }

  // A statue with an inspect machine; `dreamField` empty: no alternate version.
  BossStatue& Statue(const std::string& name, const std::string& field, const std::string& dreamField = "",
                     bool hasNoTiers = false) {
    // The statue is built inactive and switched on at the end, so its components start with their
    // fields already set. The field arguments are names of records in the player data, not the
    // records themselves.
    SceneObject& o = Child(nullptr, name, false);
    BossStatue& statue = o.AddComponent<BossStatue>();
    statue.bossScene = engine::Ref<BossScene>(&Tiered(name));
    statue.statueStatePD = field;
    if (!dreamField.empty()) {
      statue.dreamBossScene = engine::Ref<BossScene>(&Tiered(name + "_Dream"));
      statue.dreamStatueStatePD = dreamField;
    }
    statue.hasNoTiers = hasNoTiers;
    // The gate's name and the statue's name together form the entry gate for the way back, as in
    // "door_dreamReturn_Statue_A".
    statue.dreamReturnGate = engine::Ref<SceneObject>(&Child(&o, "door_dreamReturn"));

    // The machine sits on a child, so the action has to look up through the parents to find the
    // statue.
    engine::Machine& m = Child(&o, "Inspect").AddComponent<engine::Machine>();
    m.AddState("Idle").AddTransition("OPEN", "Dialog");
    engine::State& dialog = m.AddState("Dialog");
    auto action = std::make_unique<ShowBossChallengeUI>();
    // Reset comes before the assignments, so that the values set here are the ones the action runs
    // with.
    action->Reset();
    action->prefab = engine::ObjectParam(engine::Ref<SceneObject>(dialogTemplate));
    action->bossNameSheet = engine::StringParam("Bosses");
    action->bossNameKey = engine::StringParam("NAME_" + name);
    action->descriptionSheet = engine::StringParam("Descriptions");
    action->descriptionKey = engine::StringParam("DESC_" + name);
    action->levelSelectedEvent = engine::EventRef("LEVEL SELECTED");
    dialog.AddAction(std::move(action));
    // The two answers lead to different states, which lets a test tell a cancel from a choice by
    // the state's name.
    dialog.AddTransition("FINISHED", "Cancelled");
    dialog.AddTransition("LEVEL SELECTED", "Selected");
    // Both answer states accept "OPEN" again, so one statue can open the dialog repeatedly within
    // a test.
    m.AddState("Cancelled").AddTransition("OPEN", "Dialog");
    m.AddState("Selected").AddTransition("OPEN", "Dialog");
    m.SetStartState("Idle");
    // The order in which statues are made is the index that Open takes. The pointers belong to the
    // hall, so they must not be used after a fight scene has replaced it.
    machines.push_back(&m);
    o.SetActive(true);
    Step1();
    return statue;
  }

  // Opens the dialog at the statue and lets the first selection happen.
  BossChallengeUI& Open(size_t statueIndex = 0) {
    // The event makes the action show the dialog; the two steps after it let the first button
    // become selected. The reference returned stays good across later openings, since the same
    // instance is shown again.
    machines[statueIndex]->SendEvent("OPEN");
    Step1(2);
    SceneObject* instance = ShowBossChallengeUI::spawnedUI.Get();
    EXPECT_NE(instance, nullptr);
    return *instance->Get<BossChallengeUI>();
  }
  static SceneObject* Selected() { return engine::UiEventSystem::Current()->Selected(); }
  // Looks at the image's own switch, so the answer does not depend on whether a parent is active.
  static bool Shows(const engine::Ref<engine::UiImage>& image) { return image->Object().OwnActive(); }

  engine::Camera* hudCamera = nullptr;
  SceneObject* dialogTemplate = nullptr;
  std::vector<engine::Machine*> machines;

 private:
  engine::AnimatorGraph graph_;
};

TEST_F(BossChallengeUITest, OpeningPlacesTheDialogShowsItsTextsAndWiresTheTiersByTier2) {
  struct Row {
    const char* name;
    bool tier2Beaten;
  };
  // The row with tier 3 open comes first on purpose: the second opening uses the same instance and
  // must take back the interactable state, the full alpha and the links of the first.
  for (const Row row : {Row{"tier 2 beaten", true}, Row{"tier 2 open", false}}) {
    SCOPED_TRACE(row.name);
    data->statueStateGruzMother = Record(true, row.tier2Beaten);
    // One statue serves both rows; the record is changed before the opening, and the dialog reads
    // it then.
    if (machines.empty()) Statue("Statue_A", "statueStateGruzMother");
    BossChallengeUI& ui = Open();
    EXPECT_EQ(ui.Object().Transform().Position(), engine::Vec3(3, 7, 0)) << "where the template stands";
    // The text carries the sheet and key that were asked for, which shows that the statue's own
    // parameters reached the dialog.
    EXPECT_EQ(ui.bossNameText->text, "!!Bosses/NAME_Statue_A!!");
    EXPECT_EQ(ui.descriptionText->text, "!!Descriptions/DESC_Statue_A!!");
    EXPECT_EQ(ui.canvas->worldCamera.Get(), hudCamera);
    EXPECT_EQ(machines[0]->ActiveStateName(), "Dialog") << "the action waits for the dialog";

    MenuButton* t1 = ui.tier1Button.button.Get();
    MenuButton* t2 = ui.tier2Button.button.Get();
    MenuButton* t3 = ui.tier3Button.button.Get();
    EXPECT_TRUE(Shows(ui.tier1Button.completeImage));
    EXPECT_FALSE(Shows(ui.tier1Button.incompleteImage));
    EXPECT_EQ(Shows(ui.tier2Button.completeImage), row.tier2Beaten);
    EXPECT_EQ(Shows(ui.tier2Button.incompleteImage), !row.tier2Beaten);
    EXPECT_FALSE(Shows(ui.tier3Button.completeImage));
    EXPECT_TRUE(Shows(ui.tier3Button.incompleteImage));

    EXPECT_TRUE(t1->interactable);
    EXPECT_TRUE(t2->interactable);
    EXPECT_EQ(t3->interactable, row.tier2Beaten);
    EXPECT_FLOAT_EQ(t3->Object().Get<engine::UiCanvasGroup>()->alpha, row.tier2Beaten ? 1.0f : 0.5f);
    EXPECT_FLOAT_EQ(t1->Object().Get<engine::UiCanvasGroup>()->alpha, 1.0f);
    // Up and down wrap around the buttons that can be chosen.
    MenuButton* aboveT1 = row.tier2Beaten ? t3 : t2;
    MenuButton* belowT2 = row.tier2Beaten ? t3 : t1;
    // With tier 2 beaten the ring is 1, 2, 3 and back to 1, so up from tier 1 leads to tier 3.
    // Otherwise it is 1, 2 and back to 1, and up from tier 1 leads to tier 2.
    EXPECT_EQ(t1->navigation.selectOnUp.Get(), aboveT1);
    EXPECT_EQ(t1->navigation.selectOnDown.Get(), t2);
    EXPECT_EQ(t2->navigation.selectOnUp.Get(), t1);
    EXPECT_EQ(t2->navigation.selectOnDown.Get(), belowT2);
    // Tier 3 has the same links in both rows; while it is closed, neither of the other two leads
    // to it.
    EXPECT_EQ(t3->navigation.selectOnUp.Get(), t2);
    EXPECT_EQ(t3->navigation.selectOnDown.Get(), t1);
    for (MenuButton* b : {t1, t2, t3}) {
      EXPECT_EQ(b->navigation.mode, engine::UiNavigationMode::Explicit);
      EXPECT_EQ(b->navigation.selectOnLeft->Object().name, "Back") << "left and right are kept";
    }
    EXPECT_EQ(Selected(), &t1->Object());
    EXPECT_TRUE(InputHandler::Instance->acceptingInput);

    // Without the animation the cancel is answered inside this call, so no frame is needed before
    // the check.
    ui.Hide(false);
    EXPECT_EQ(machines[0]->ActiveStateName(), "Cancelled");
  }
}

TEST_F(BossChallengeUITest, ARememberedTierIsSelectedAgainUnlessItIsNoLongerOpen) {
  struct Row {
    const char* name;
    bool tier2Beaten;
    int expectedTier;
  };
  Statue("Statue_A", "statueStateGruzMother");
  for (const Row row : {Row{"tier 3 open", true, 3}, Row{"tier 3 closed", false, 1}}) {
    SCOPED_TRACE(row.name);
    data->statueStateGruzMother = Record(true, row.tier2Beaten);
    // The memory is static and survives the first row, so it is set back to "nothing remembered".
    // It counts from 0, so the 2 recorded below means tier 3.
    BossChallengeUI::lastSelectedButton = -1;
    BossChallengeUI& first = Open();
    first.RecordLastSelected(2);
    first.Hide(false);

    BossChallengeUI& ui = Open();
    const Display* displays[] = {&ui.tier1Button, &ui.tier2Button, &ui.tier3Button};
    // In the second row tier 2 is not beaten, so the remembered tier 3 is closed and the selection
    // falls back to tier 1, at index 0.
    EXPECT_EQ(Selected(), &displays[row.expectedTier - 1]->button->Object());
    EXPECT_EQ(BossChallengeUI::lastSelectedButton, 2) << "the memory stays for the run";
    ui.Hide(false);
  }
}

TEST_F(BossChallengeUITest, TheTier3UnlockEffectPlaysOnceForEachVersion) {
  // Tier 2 is beaten in both records and the unlock is unseen in both, so each version has its own
  // effect to show.
  data->statueStateMantisLords = Record(true, true);
  data->statueStateMantisLordsExtra = Record(true, true);
  Statue("Statue_A", "statueStateMantisLords", "statueStateMantisLordsExtra");
  BossChallengeUI& ui = Open();
  // After 0.4 s the effect is still off and so is its flag; by 0.6 s both are on. The flag is
  // therefore set when the effect plays, not when the dialog opens, and closing early would not
  // use it up.
  Run(0.4);
  EXPECT_FALSE(ui.tier3UnlockEffect->OwnActive());
  EXPECT_FALSE(data->statueStateMantisLords.seenTier3Unlock);
  Run(0.2);
  EXPECT_TRUE(ui.tier3UnlockEffect->OwnActive());
  EXPECT_TRUE(data->statueStateMantisLords.seenTier3Unlock);
  EXPECT_FALSE(data->statueStateMantisLordsExtra.seenTier3Unlock);
  ui.Hide();
  Run(1.0);
  EXPECT_FALSE(ui.tier3UnlockEffect->OwnActive()) << "the close hides the effect";

  // The same instance is shown again, so ui still refers to the open dialog.
  Open();
  Run(1.0);
  EXPECT_FALSE(ui.tier3UnlockEffect->OwnActive()) << "seen for this version";
  ui.Hide(false);

  // This switch in the regular record makes the dialog work on the extra record, whose flag is
  // still clear.
  data->statueStateMantisLords.usingAltVersion = true;
  Open();
  Run(0.6);
  EXPECT_TRUE(ui.tier3UnlockEffect->OwnActive()) << "the other version has its own flag";
  EXPECT_TRUE(data->statueStateMantisLordsExtra.seenTier3Unlock);
  // Marking the effect as seen must change one flag and not copy one record over the other.
  EXPECT_TRUE(data->statueStateMantisLords.usingAltVersion) << "the regular record keeps its own flags";
  EXPECT_FALSE(data->statueStateMantisLordsExtra.usingAltVersion);
}

TEST_F(BossChallengeUITest, CancellingFinishesTheActionAfterTheCloseThatWasAskedFor) {
  data->statueStateGruzMother = Record(false, false);
  Statue("Statue_A", "statueStateGruzMother");
  BossChallengeUI& ui = Open();
  // The close state is asked for; the wait is the length of the state playing until then.
  ui.Hide();
  // At 0.25 s the 0.3 s idle length has not passed. At 0.25 + 0.15 = 0.4 s it has, while the 0.6 s
  // of the close state has not, so the pair of checks pins down which length is used.
  Run(0.25);
  EXPECT_EQ(machines[0]->ActiveStateName(), "Dialog");
  EXPECT_TRUE(ui.Object().OwnActive());
  Run(0.15);
  EXPECT_EQ(machines[0]->ActiveStateName(), "Cancelled");
  EXPECT_FALSE(ui.Object().OwnActive());
  // A cancel leaves neither a scene to load nor a set-up that a later boss scene could pick up.
  EXPECT_FALSE(StaticVariableList::Exists("bossSceneToLoad"));
  EXPECT_FALSE(static_cast<bool>(BossSceneController::SetupEvent));
}

TEST_F(BossChallengeUITest, AChoiceNeverCountsAsACancel) {
  Statue("Statue_A", "statueStateGruzMother");
  // The scene for index 1 must be registered, or the choice would end as a cancel.
  FightScene("Scene_Statue_A_T2");
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "with the close animation" : "at once");
    BossChallengeUI& ui = Open();
    int cancels = 0;
    // The handlers capture counters that live for one pass while the dialog lives on, so both are
    // removed by token before the pass ends.
    const int cancelToken = ui.OnCancel.Add([&] { ++cancels; });
    int selections = 0;
    const int selectionToken = ui.OnLevelSelected.Add([&] { ++selections; });
    ui.LoadBoss(1, animated);
    // The choice is answered inside LoadBoss, before the close animation has run.
    EXPECT_EQ(machines[0]->ActiveStateName(), "Selected");
    EXPECT_EQ(selections, 1);
    // Runs past the end of the close, so a cancel sent late by the animation would be counted too.
    Run(1.0);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(ui.Object().OwnActive());
    EXPECT_EQ(StaticVariableList::GetValue<std::string>("bossSceneToLoad"), "Scene_Statue_A_T2");
    EXPECT_EQ(BossStatueLoadManager::currentBossScene->name, "Statue_A");
    EXPECT_EQ(data->bossReturnEntryGate, "door_dreamReturn_Statue_A");
    EXPECT_TRUE(static_cast<bool>(BossSceneController::SetupEvent));
    ui.OnCancel.Remove(cancelToken);
    ui.OnLevelSelected.Remove(selectionToken);
  }
  // Two passes must give two entries into "Selected".
  EXPECT_EQ(machines[0]->FindState("Selected")->LoopCount(), 2) << "one level-selected event per choice";
}

// A cancelled opening leaves no handler behind: a choice made later at another statue reaches
// only that statue's machine, even when the first one could still take the event.
TEST_F(BossChallengeUITest, AChoiceAtOneStatueNeverAnswersAnEarlierCancelledOpening) {
  Statue("Statue_A", "statueStateGruzMother");
  Statue("Statue_B", "statueStateVengefly");
  FightScene("Scene_Statue_B_T1");
  // Without this transition the first machine would ignore a stray event, and a handler left
  // behind would go unnoticed.
  machines[0]->FindState("Cancelled")->AddTransition("LEVEL SELECTED", "Selected");
  // This opening is cancelled at once; the event below must then go to the second statue alone.
  Open(0).Hide(false);
  ASSERT_EQ(machines[0]->ActiveStateName(), "Cancelled");
  BossChallengeUI& ui = Open(1);
  ui.LoadBoss(0);
  EXPECT_EQ(machines[1]->ActiveStateName(), "Selected");
  EXPECT_EQ(machines[0]->ActiveStateName(), "Cancelled");
}

TEST_F(BossChallengeUITest, ASceneThatCannotBeLoadedClosesTheDialogAsACancelAndRecordsNothing) {
  // A recognisable gate is stored first, so the last check can tell that the failed choice did not
  // overwrite it.
  data->bossReturnEntryGate = "left1";
  Statue("Statue_A", "statueStateGruzMother");
  BossChallengeUI& ui = Open();
  // The scene for index 1 is not registered in this test, which is what makes the load fail.
  ui.LoadBoss(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not start boss scene. Scene: \"Scene_Statue_A_T2\" does not exist!"));
  Run(1.0);
  EXPECT_EQ(machines[0]->ActiveStateName(), "Cancelled");
  EXPECT_FALSE(ui.Object().OwnActive());
  EXPECT_FALSE(StaticVariableList::Exists("bossSceneToLoad"));
  EXPECT_FALSE(BossStatueLoadManager::currentBossScene);
  EXPECT_FALSE(static_cast<bool>(BossSceneController::SetupEvent));
  EXPECT_EQ(data->bossReturnEntryGate, "left1");
}

TEST_F(BossChallengeUITest, AStatueWithoutTiersChoosesTier1AtOnceAndAWinRecordsIt) {
  FightScene("Scene_Statue_A_T1");
  Statue("Statue_A", "statueStateGruzMother", "", true);
  // Sends the event directly instead of through Open, because no dialog is expected to stay up for
  // a selection.
  machines[0]->SendEvent("OPEN");
  EXPECT_EQ(machines[0]->ActiveStateName(), "Selected") << "no tier to choose";
  // The dialog has been spawned but is switched off again within the same event.
  EXPECT_FALSE(ShowBossChallengeUI::spawnedUI->OwnActive());
  EXPECT_EQ(StaticVariableList::GetValue<std::string>("bossSceneToLoad"), "Scene_Statue_A_T1");

  // Loading the scene builds its controller, and the step lets it start and take the set-up. Level
  // 0 is tier 1, so the win marks tier 1 and leaves the other two clear.
  engine::Scenes::Load("Scene_Statue_A_T1");
  Step1();
  BossSceneController* controller = BossSceneController::Instance.Get();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->BossLevel(), 0);
  controller->EndBossScene();
  EXPECT_EQ(data->statueStateGruzMother.completedTier1, true);
  EXPECT_FALSE(data->statueStateGruzMother.completedTier2);
  EXPECT_FALSE(data->statueStateGruzMother.completedTier3);
}

TEST_F(BossChallengeUITest, TheFightHookRecordsTheTierOfTheVersionChosenAfterTheHallIsGone) {
  data->statueStateMantisLords = Record(true, true);
  data->statueStateMantisLords.usingAltVersion = true;
  data->statueStateMantisLordsExtra = Record(true, false);
  // Held as a reference that becomes empty when the object goes, which lets the test show below
  // that the hall is unloaded.
  const engine::Ref<BossStatue> statue(&Statue("Statue_B", "statueStateMantisLords", "statueStateMantisLordsExtra"));
  FightScene("Scene_Statue_B_Dream_T2");
  BossChallengeUI& ui = Open();
  ui.LoadBoss(1);
  // The alternate version is in use, so index 1 picks tier 2 of the dream scene. The gate still
  // takes its name from the statue's object.
  EXPECT_EQ(StaticVariableList::GetValue<std::string>("bossSceneToLoad"), "Scene_Statue_B_Dream_T2");
  EXPECT_EQ(data->bossReturnEntryGate, "door_dreamReturn_Statue_B");

  // The choice is made; the hall goes with the scene change.
  engine::Scenes::Load("Scene_Statue_B_Dream_T2");
  Step1();
  EXPECT_FALSE(statue) << "the hall is unloaded";
  EXPECT_FALSE(ShowBossChallengeUI::spawnedUI);
  BossSceneController* controller = BossSceneController::Instance.Get();
  ASSERT_NE(controller, nullptr);
  // The set-up is static so that it survives the scene change, and it is emptied once taken, so
  // the next boss scene cannot receive it again.
  EXPECT_FALSE(static_cast<bool>(BossSceneController::SetupEvent)) << "taken by the controller";
  EXPECT_EQ(controller->BossLevel(), 1);
  EXPECT_EQ(controller->DreamReturnEvent(), "DREAM RETURN");

  // The statue no longer exists here, so the hook has to find the extra record through what it
  // kept from the choice.
  controller->EndBossScene();
  EXPECT_TRUE(data->statueStateMantisLordsExtra.completedTier2);
  EXPECT_FALSE(data->statueStateMantisLordsExtra.completedTier3);
  EXPECT_FALSE(data->statueStateMantisLords.completedTier3) << "the regular record is untouched";
  // The key names the record that was written and the target level is the index chosen, 1 for tier
  // 2.
  EXPECT_EQ(data->currentBossStatueCompletionKey, "statueStateMantisLordsExtra");
  EXPECT_EQ(data->bossStatueTargetLevel, 1);

  Step1(3);
  engine::Machine* dreamReturn = controller->Object().Get<engine::Machine>();
  ASSERT_NE(dreamReturn, nullptr);
  // The machine from FightScene names its state after the event it heard.
  EXPECT_EQ(dreamReturn->ActiveStateName(), "DREAM RETURN") << "back to the hall at the end of the fight";
}

TEST_F(BossChallengeUITest, OpeningWhereNoStatueStandsIsAnErrorAndShowsNothing) {
  // The machine sits on a plain object without parents, so the search for a statue finds nothing.
  SceneObject& o = SceneObject::Create("Not_A_Statue");
  engine::Machine& m = o.AddComponent<engine::Machine>();
  m.AddState("Idle").AddTransition("OPEN", "Dialog");
  engine::State& dialog = m.AddState("Dialog");
  auto action = std::make_unique<ShowBossChallengeUI>();
  action->Reset();
  action->prefab = engine::ObjectParam(engine::Ref<SceneObject>(dialogTemplate));
  dialog.AddAction(std::move(action));
  dialog.AddTransition("FINISHED", "Cancelled");
  m.AddState("Cancelled");
  Step1();
  m.SendEvent("OPEN");
  Step1();
  // The action still finishes after the error; otherwise the machine would hang in "Dialog".
  EXPECT_EQ(m.ActiveStateName(), "Cancelled");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ShowBossChallengeUI: no BossStatue on the owner or its parents"));
  ASSERT_TRUE(ShowBossChallengeUI::spawnedUI);
  EXPECT_FALSE(ShowBossChallengeUI::spawnedUI->OwnActive());
}

}  // namespace
