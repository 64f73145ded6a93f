#include "bossrush/BossDoorChallengeUI.h"

#include "bossrush/BossDoorChallengeUIBindingButton.h"
#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "bossrush/BossSequenceDoor.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"
#include "foundation/Extensions.h"
#include "foundation/FSMUtility.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "ui/localisation/Localization/LocalisedString.h"
#include "ui/widgets/MenuButton.h"

REFLECT_TYPE(BossDoorChallengeUI, engine::Component) {
  REFLECT_FIELD(titleTextSuper);
  REFLECT_FIELD(titleTextMain);
  REFLECT_FIELD(descriptionText);
  REFLECT_FIELD(boundNailButton);
  REFLECT_FIELD(boundHeartButton);
  REFLECT_FIELD(boundCharmsButton);
  REFLECT_FIELD(boundSoulButton);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(allSelectedSound);
  REFLECT_FIELD(allSelectedEffect);
  REFLECT_METHOD(Show);
  REFLECT_METHOD(Hide);
  REFLECT_METHOD(Begin);
}

namespace {

using Localised = Tolvane::Localization::LocalisedString;

float BossDoorChallengeUICurrentLength(const engine::Ref<engine::StateAnimator>& animator) {
  const engine::StateAnimator* playing = animator.Get();
  return playing != nullptr ? playing->CurrentState(0).length : 0.0f;
}

}  // namespace

void BossDoorChallengeUI::OnCreate() {
  animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
  canvas = engine::Ref<engine::UiCanvas>(Object().Get<engine::UiCanvas>());
  group = engine::Ref<engine::UiCanvasGroup>(Object().Get<engine::UiCanvasGroup>());
}

void BossDoorChallengeUI::OnStart() {
  started_ = true;
  if (engine::UiCanvas* c = canvas.Get()) {
    if (GameCameras* cameras = GameCameras::instance()) c->worldCamera = cameras->hudCamera;
  }
  buttons = {boundNailButton, boundHeartButton, boundCharmsButton, boundSoulButton};
  for (const engine::Ref<BossDoorChallengeUIBindingButton>& ref : buttons) {
    BossDoorChallengeUIBindingButton* button = ref.Get();
    if (button == nullptr) continue;
    button->OnButtonSelected.Add(*this, [this] { UpdateAllButtons(); });
    button->OnButtonCancelled.Add(*this, [this] { Hide(); });
    button->Reset();
  }
  if (engine::UiCanvasGroup* g = group.Get()) g->alpha = 0.0f;
}

void BossDoorChallengeUI::OnEnable() {
  if (!started_) return;
  for (const engine::Ref<BossDoorChallengeUIBindingButton>& ref : buttons) {
    if (BossDoorChallengeUIBindingButton* button = ref.Get()) button->Reset();
  }
  allPreviouslySelected = false;
}

void BossDoorChallengeUI::Setup(BossSequenceDoor* forDoor) {
  door = engine::Ref<BossSequenceDoor>(forDoor);
  if (forDoor == nullptr) return;
  bossrush::SetLocalisedText(titleTextSuper, forDoor->titleSuperSheet, forDoor->titleSuperKey);
  bossrush::SetLocalisedText(titleTextMain, forDoor->titleMainSheet, forDoor->titleMainKey);
  bossrush::SetLocalisedText(descriptionText, forDoor->descriptionSheet, forDoor->descriptionKey);
}

void BossDoorChallengeUI::Show() {
  Object().SetActive(true);
  StopRoutine(running_);
  running_ = StartRoutine(ShowSequence());
  bossrush::SendToHudCanvas("OUT");
}

engine::Routine BossDoorChallengeUI::ShowSequence() {
  if (engine::UiCanvasGroup* g = group.Get()) g->interactable = false;
  if (engine::UiEventSystem* events = engine::UiEventSystem::Current()) events->SetSelected(nullptr);
  co_await engine::NextFrame{};
  if (engine::StateAnimator* a = animator.Get()) {
    a->Play("Open");
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds(BossDoorChallengeUICurrentLength(animator));
  }
  if (engine::UiCanvasGroup* g = group.Get()) g->interactable = true;
  if (BossDoorChallengeUIBindingButton* first = boundNailButton.Get()) {
    if (engine::UiEventSystem* events = engine::UiEventSystem::Current()) events->SetSelected(&first->Object());
  }
  if (InputHandler* input = InputHandler::Instance) input->StartUIInput();
  running_ = engine::RoutineHandle();
}

void BossDoorChallengeUI::Hide() {
  StopRoutine(running_);
  running_ = StartRoutine(HideSequence(true));
}

void BossDoorChallengeUI::Begin() {
  BossSequenceDoor* target = door.Get();
  if (target == nullptr) {
    // Nothing to start: close as a cancel so the door's machine moves on.
    engine::Log::Error("BossDoorChallengeUI: no door to begin a run from", this);
    Hide();
    return;
  }
  StopRoutine(running_);
  running_ = StartRoutine(HideSequence(false));

  const engine::SceneObject* gate = target->dreamReturnGate.Get();
  PlayerData::instance().bossReturnEntryGate = gate != nullptr ? gate->name : std::string();

  using Bindings = BossSequenceController::ChallengeBindings;
  Bindings bindings = Bindings::None;
  const auto add = [&](const engine::Ref<BossDoorChallengeUIBindingButton>& button, Bindings binding) {
    if (button && button->Selected()) bindings = bindings | binding;
  };
  add(boundNailButton, Bindings::Nail);
  add(boundHeartButton, Bindings::Shell);
  add(boundCharmsButton, Bindings::Charms);
  add(boundSoulButton, Bindings::Soul);
  BossSequenceController::SetupNewSequence(target->bossSequence.Get(), bindings, target->playerDataString, 0);
  OnBegin.Raise();
}

engine::Routine BossDoorChallengeUI::HideSequence(bool sendEvent) {
  if (engine::UiEventSystem* events = engine::UiEventSystem::Current()) {
    if (engine::SceneObject* selected = events->Selected()) {
      if (MenuButton* button = selected->Get<MenuButton>()) button->ForceDeselect();
    }
  }
  if (engine::StateAnimator* a = animator.Get()) {
    a->Play("Close");
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds(BossDoorChallengeUICurrentLength(animator));
  }
  if (sendEvent) OnHidden.Raise();
  bossrush::SendToHudCanvas("IN");
  bossrush::SetActive(allSelectedEffect, false);
  running_ = engine::RoutineHandle();
  Object().SetActive(false);
}

void BossDoorChallengeUI::UpdateAllButtons() {
  bool all = !buttons.empty();
  for (const engine::Ref<BossDoorChallengeUIBindingButton>& ref : buttons) {
    const BossDoorChallengeUIBindingButton* button = ref.Get();
    if (button == nullptr || !button->Selected()) all = false;
  }
  if (all) {
    for (const engine::Ref<BossDoorChallengeUIBindingButton>& ref : buttons) ref->SetAllSelected(true);
    if (engine::Machine* shake = bossrush::CameraShakeFSM()) shake->SendEvent("AverageShake");
    allSelectedSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Object().Transform().Position());
    if (engine::SceneObject* effect = allSelectedEffect.Get()) {
      effect->SetActive(false);
      effect->SetActive(true);
      Extensions::SetActiveChildren(*effect, true);
    }
    allPreviouslySelected = true;
  } else if (allPreviouslySelected) {
    for (const engine::Ref<BossDoorChallengeUIBindingButton>& ref : buttons) {
      if (BossDoorChallengeUIBindingButton* button = ref.Get()) button->SetAllSelected(false);
    }
    allPreviouslySelected = false;
  }
}
