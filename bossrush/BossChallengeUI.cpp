/*
 * Runs the dialog in which the player picks a tier of a boss statue's fight. Setup takes the
 * statue, fills in the texts and tier buttons from its completion record and selects a button;
 * LoadBoss then turns the chosen level into a scene name and leaves a hook that sets up the
 * fight's controller and records the win. It ends in one of two events: OnLevelSelected after a
 * valid choice, or OnCancel when the dialog closes without one. Setup has to come first, as
 * LoadBoss works from the statue it stores. The last selected button is static, so it carries over
 * from one statue to the next.
 */
#include "bossrush/BossChallengeUI.h"

#include "bossrush/BossScene.h"
#include "bossrush/BossSceneController.h"
#include "bossrush/BossStatue.h"
#include "bossrush/BossStatueLoadManager.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "persistence/StaticVariableList.h"
#include "presentation/GameCameras.h"
#include "ui/localisation/Localization/LocalisedString.h"
#include "ui/widgets/MenuButton.h"

REFLECT_RECORD(BossChallengeUI::ButtonDisplay) {
  REFLECT_FIELD(completeImage);
  REFLECT_FIELD(incompleteImage);
  REFLECT_FIELD(button);
  REFLECT_FIELD(enabledAlpha);
  REFLECT_FIELD(disabledAlpha);
}

REFLECT_TYPE(BossChallengeUI, engine::Component) {
  // The NOSAVE references are found at run time: this one is given by Setup, the other three are
  // looked up in OnCreate.
  REFLECT_FIELD_NOSAVE(bossStatue);
  REFLECT_FIELD(bossNameText);
  REFLECT_FIELD(descriptionText);
  REFLECT_FIELD(firstSelected);
  REFLECT_FIELD(closeStateName);
  REFLECT_FIELD(tier1Button);
  REFLECT_FIELD(tier2Button);
  REFLECT_FIELD(tier3Button);
  REFLECT_FIELD(tier3UnlockEffect);
  REFLECT_FIELD(tier3UnlockEffectDelay);
  REFLECT_STATIC_FIELD(lastSelectedButton);
  REFLECT_FIELD_NOSAVE(canvas);
  REFLECT_FIELD_NOSAVE(animator);
  REFLECT_FIELD_NOSAVE(group);
  REFLECT_OVERLOAD(LoadBoss, void (Self::*)(int));
  REFLECT_OVERLOAD(Hide, void (Self::*)());
  REFLECT_OVERLOAD(Hide, void (Self::*)(bool));
  REFLECT_METHOD(RecordLastSelected);
}

namespace {

using Completion = BossStatue::Completion;
using Localised = Tolvane::Localization::LocalisedString;

// A fresh engine starts a fresh run: no tier remembered.
const bool bossChallengeUIRegistered = [] {
  // The value -1 fails the 0 to 2 test in SelectFirst, which then falls back to firstSelected.
  engine::Engine::RegisterModule(
      engine::EngineModule{"BossChallengeUI", 0, nullptr, [] { BossChallengeUI::lastSelectedButton = -1; }});
  return true;
}();

void ShowImage(const engine::Ref<engine::UiImage>& image, bool value) {
  if (engine::UiImage* i = image.Get()) i->Object().SetActive(value);
}

// The hook outlives the hall: it reads and writes the records by field name, through the game
// manager's record as the statue does.
void StoreTierWon(const std::string& field, int level) {
  // A statue without a record field stores nothing at all, not even the key and level at the end.
  if (field.empty()) return;
  GameManager* gm = GameManager::UnsafeInstance();
  const bool viaManager = gm != nullptr && gm->playerData != nullptr;
  PlayerData& pd = viaManager ? *gm->playerData : PlayerData::instance();
  // The whole record is read, changed and written back, so a win at level 1 sets completedTier2
  // and keeps a completedTier1 that was already true.
  Completion record = viaManager ? gm->GetPlayerDataVariable<Completion>(field) : pd.GetVariable<Completion>(field);
  switch (level) {
    case 0: record.completedTier1 = true; break;
    case 1: record.completedTier2 = true; break;
    case 2: record.completedTier3 = true; break;
    default: break;
  }
  if (viaManager) {
    gm->SetPlayerDataVariable<Completion>(field, record);
  } else {
    pd.SetVariable<Completion>(field, record);
  }
  // Set for a level outside 0 to 2 as well, although such a level marks no tier as completed.
  pd.currentBossStatueCompletionKey = field;
  pd.bossStatueTargetLevel = level;
}

}  // namespace

void BossChallengeUI::ButtonDisplay::SetState(bool isComplete) const {
  ShowImage(completeImage, isComplete);
  ShowImage(incompleteImage, !isComplete);
}

// Links this button to its two neighbours and dims it when it cannot be chosen. The neighbours
// lend only their buttons; the alphas are this display's own, and are applied only if the button's
// object has a canvas group.
void BossChallengeUI::ButtonDisplay::SetupNavigation(bool isActive, const ButtonDisplay& selectOnUp,
                                                     const ButtonDisplay& selectOnDown) const {
  MenuButton* b = button.Get();
  if (b == nullptr) return;
  b->interactable = isActive;
  b->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(selectOnUp.button.Get());
  b->navigation.selectOnDown = engine::Ref<engine::UiSelectable>(selectOnDown.button.Get());
  if (engine::UiCanvasGroup* g = b->Object().Get<engine::UiCanvasGroup>()) g->alpha = isActive ? enabledAlpha : disabledAlpha;
}

void BossChallengeUI::OnCreate() {
  canvas = engine::Ref<engine::UiCanvas>(Object().Get<engine::UiCanvas>());
  animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
  group = engine::Ref<engine::UiCanvasGroup>(Object().Get<engine::UiCanvasGroup>());
  if (engine::UiCanvasGroup* g = group.Get()) g->alpha = 0.0f;
}

void BossChallengeUI::OnStart() {
  engine::UiCanvas* c = canvas.Get();
  GameCameras* cameras = GameCameras::instance();
  // Without a HUD camera the canvas keeps the camera it already has.
  if (c != nullptr && cameras != nullptr && cameras->hudCamera) c->worldCamera = cameras->hudCamera;
}

void BossChallengeUI::Setup(BossStatue* statue, const std::string& bossNameSheet, const std::string& bossNameKey,
                            const std::string& descriptionSheet, const std::string& descriptionKey) {
  bossStatue = engine::Ref<BossStatue>(statue);
  bossrush::SetLocalisedText(bossNameText, bossNameSheet, bossNameKey);
  bossrush::SetLocalisedText(descriptionText, descriptionSheet, descriptionKey);
  if (statue == nullptr) return;

  // With no tiers there is nothing to choose: the fight loads at level 0 at once, without the
  // closing animation, and the buttons are left as they were.
  if (statue->hasNoTiers) {
    LoadBoss(0, false);
    return;
  }

  const Completion record = statue->UsingDreamVersion() ? statue->DreamStatueState() : statue->StatueState();
  tier1Button.SetState(record.completedTier1);
  tier2Button.SetState(record.completedTier2);
  tier3Button.SetState(record.completedTier3);

  // Tier 3 opens once tier 2 is beaten; up and down wrap around the buttons that can be chosen.
  const bool t2 = record.completedTier2;
  // Before tier 2 is beaten, up and down both swap between tiers 1 and 2, and neither leads to
  // tier 3. Afterwards down runs 1, 2, 3, 1 and up runs the other way.
  tier1Button.SetupNavigation(true, t2 ? tier3Button : tier2Button, tier2Button);
  tier2Button.SetupNavigation(true, tier1Button, t2 ? tier3Button : tier1Button);
  tier3Button.SetupNavigation(t2, tier2Button, tier1Button);

  // The effect object is part of the test so that the unlock is not marked as seen when there is
  // nothing to show.
  if (tier3UnlockEffect && record.completedTier2 && !record.seenTier3Unlock) StartRoutine(ShowTier3UnlockEffect());
  // Has to follow SetupNavigation, because SelectFirst reads the interactable flags set there.
  StartRoutine(SelectFirst());
}

engine::Routine BossChallengeUI::ShowTier3UnlockEffect() {
  const engine::Ref<BossStatue> statue = bossStatue;
  if (!statue) co_return;
  const bool dream = statue->UsingDreamVersion();
  Completion record = dream ? statue->DreamStatueState() : statue->StatueState();
  co_await engine::WaitSeconds(tier3UnlockEffectDelay);
  bossrush::SetActive(tier3UnlockEffect, true);
  // The statue may have been destroyed during the delay, so the reference is resolved again before
  // the record is stored.
  BossStatue* s = statue.Get();
  if (s == nullptr) co_return;
  // Stored back where it was read from: should the version change meanwhile, the other
  // version's record must not take this one's flags.
  record.seenTier3Unlock = true;
  if (dream) {
    s->DreamStatueState(record);
  } else {
    s->StatueState(record);
  }
}

// Prefers the remembered button over firstSelected, but only if it can be chosen here: with tier 3
// remembered from another statue and tier 2 not yet beaten on this one, firstSelected is taken.
engine::Routine BossChallengeUI::SelectFirst() {
  engine::Ref<MenuButton> candidate = firstSelected;
  const ButtonDisplay* tiers[] = {&tier1Button, &tier2Button, &tier3Button};
  if (lastSelectedButton >= 0 && lastSelectedButton <= 2) {
    const engine::Ref<MenuButton>& last = tiers[lastSelectedButton]->button;
    if (last && last->interactable) candidate = last;
  }
  if (!candidate) co_return;
  candidate->ForceDeselect();
  co_await engine::NextFrame{};
  // Looked up again, as the button may have gone during the frame's wait.
  MenuButton* b = candidate.Get();
  if (b == nullptr) co_return;
  // Set before Select, so that it is already in place when the button is selected.
  b->dontPlaySelectSound = true;
  b->Select();
  if (InputHandler* input = InputHandler::Instance) input->StartUIInput();
}

void BossChallengeUI::LoadBoss(int level) { LoadBoss(level, true); }

// Checks everything that can fail before it changes any shared state. A failed load hides the
// dialog with the OnCancel listeners still attached, so it counts as a cancel; a valid one clears
// them first.
void BossChallengeUI::LoadBoss(int level, bool doHideAnim) {
  const BossStatue* statue = bossStatue.Get();
  if (statue == nullptr) {
    // Nothing to fight: close as a cancel so the statue's machine moves on.
    engine::Log::Error("BossChallengeUI: no statue to load a boss scene from", this);
    Hide(doHideAnim);
    return;
  }
  const bool dream = statue->UsingDreamVersion();
  BossScene* scene = (dream ? statue->dreamBossScene : statue->bossScene).Get();
  std::string sceneName;
  if (scene != nullptr) {
    switch (level) {
      case 0: sceneName = scene->Tier1Scene(); break;
      case 1: sceneName = scene->Tier2Scene(); break;
      case 2: sceneName = scene->Tier3Scene(); break;
      // A level outside 0 to 2 loads the scene's plain name.
      default: sceneName = scene->sceneName; break;
    }
  }
  if (scene == nullptr || !engine::Scenes::CanLoad(sceneName)) {
    Hide(doHideAnim);
    engine::Log::Error(engine::Format("Could not start boss scene. Scene: \"{0}\" does not exist!", sceneName), this);
    return;
  }

  // Written only once the scene is known to load, so a failed choice leaves the earlier value
  // alone.
  StaticVariableList::SetValue<std::string>("bossSceneToLoad", sceneName);
  BossStatueLoadManager::RecordBossScene(scene);
  // A choice is never a cancel, even while the close animation plays.
  OnCancel.Clear();
  Hide(doHideAnim);

  const engine::SceneObject* gate = statue->dreamReturnGate.Get();
  // Without a gate the name is emptied, so that one left by an earlier fight is not used.
  PlayerData::instance().bossReturnEntryGate = gate != nullptr ? gate->name : std::string();

  // The hall, its statue and this dialog are gone by the time the fight scene is set up: the
  // hook keeps copies only.
  const std::string field = dream ? statue->dreamStatueStatePD : statue->statueStatePD;
  // Assigning replaces the hook of an earlier choice. The level and field are captured by value,
  // here and again in the inner handler, so neither refers back to this dialog or its statue.
  BossSceneController::SetupEvent = [level, field](BossSceneController& controller) {
    controller.BossLevel(level);
    controller.DreamReturnEvent("DREAM RETURN");
    controller.OnBossesDead.Add(controller, [level, field] { StoreTierWon(field, level); });
    // The handler holds a reference that is resolved when the event comes, and does nothing if the
    // controller is gone by then.
    const engine::Ref<BossSceneController> self(&controller);
    controller.OnBossSceneComplete.Add(controller, [self] {
      if (BossSceneController* c = self.Get()) c->DoDreamReturn();
    });
  };
  // Raised last, so that listeners find the scene name, return gate and hook already in place.
  OnLevelSelected.Raise();
}

void BossChallengeUI::Hide() { Hide(true); }

// Both ways end by raising OnCancel and then switching the object off; with the animation, Close
// does so after the wait.
void BossChallengeUI::Hide(bool doAnim) {
  if (doAnim) {
    StartRoutine(Close());
    return;
  }
  OnCancel.Raise();
  Object().SetActive(false);
}

// Without an animator there is no wait, and the dialog closes in the same step.
engine::Routine BossChallengeUI::Close() {
  if (engine::StateAnimator* a = animator.Get()) {
    a->Play(closeStateName);
    // Read right after the request: the state playing until now gives the wait.
    co_await engine::WaitSeconds(a->CurrentState(0).length);
  }
  bossrush::SetActive(tier3UnlockEffect, false);
  OnCancel.Raise();
  Object().SetActive(false);
}

// Takes any index unchecked, since SelectFirst tests the range before using it.
void BossChallengeUI::RecordLastSelected(int index) { lastSelectedButton = index; }
