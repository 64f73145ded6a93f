#include "bossrush/BossDoorChallengeCompleteUI.h"

#include <memory>

#include "bossrush/BossSequenceController.h"
#include "bossrush/BossSequenceDoor.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/input/InputDevice.h"
#include "engine/input/RawInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "persistence/StaticVariableList.h"
#include "presentation/GameCameras.h"

REFLECT_RECORD(BossDoorChallengeCompleteUI::BindingIcon) {
  REFLECT_FIELD(icon);
  REFLECT_FIELD(allUnlockedSprite);
  REFLECT_FIELD(flashEffects);
  REFLECT_FIELD(alreadyVisible);
}

REFLECT_TYPE(BossDoorChallengeCompleteUI, engine::Component) {
  REFLECT_FIELD(achievementShowDelay);
  REFLECT_FIELD(animator);
  REFLECT_FIELD(appearAnimDelay);
  REFLECT_FIELD(appearEndWaitTime);
  REFLECT_FIELD(bindingCapAnimDelay);
  REFLECT_FIELD(bindingCapAppearDelay);
  REFLECT_FIELD(completionCapAppearDelay);
  REFLECT_FIELD(endAnimDelay);
  REFLECT_FIELD(musicSource);
  REFLECT_FIELD(musicDelay);
  REFLECT_FIELD(bindingCapNail);
  REFLECT_FIELD(bindingCapShell);
  REFLECT_FIELD(bindingCapCharm);
  REFLECT_FIELD(bindingCapSoul);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(bindingAppearSound);
  REFLECT_FIELD(bindingAppearPitchIncrease);
  REFLECT_FIELD(bindingAllAppearSound);
  REFLECT_FIELD(coreAppearSound);
  REFLECT_FIELD(coreFlashEffects);
  REFLECT_FIELD(completeCore);
  REFLECT_FIELD(allBindingsCore);
  REFLECT_FIELD(noHitsCore);
  REFLECT_FIELD(allBindingsNoHitsCore);
  REFLECT_FIELD(timerGroup);
  REFLECT_FIELD(timerFadeDelay);
  REFLECT_FIELD(timerFadeTime);
  REFLECT_FIELD(timerText);
  REFLECT_FIELD(waitingForInput);
}

namespace {

void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool value) {
  for (const engine::Ref<engine::SceneObject>& object : objects) bossrush::SetActive(object, value);
}

void EnableImage(const engine::Ref<engine::UiImage>& image, bool value) {
  if (engine::UiImage* i = image.Get()) i->SetEnabled(value);
}

float CurrentLength(const engine::Ref<engine::StateAnimator>& animator) {
  const engine::StateAnimator* playing = animator.Get();
  return playing != nullptr ? playing->CurrentState(0).length : 0.0f;
}

}  // namespace

// ---- Binding icons ----

void BossDoorChallengeCompleteUI::BindingIcon::SetAlreadyVisible(bool value, bool allUnlocked) {
  SetAll(flashEffects, false);
  EnableImage(icon, value);
  alreadyVisible = value;
  if (allUnlocked) SetAllUnlocked();
}

void BossDoorChallengeCompleteUI::BindingIcon::SetAllUnlocked() {
  engine::UiImage* image = icon.Get();
  if (image != nullptr && allUnlockedSprite) image->sprite = allUnlockedSprite;
}

engine::Routine BossDoorChallengeCompleteUI::BindingIcon::DoAppearAnim(float appearDelay) {
  if (!alreadyVisible) EnableImage(icon, false);
  SetAll(flashEffects, true);
  co_await engine::WaitSeconds(appearDelay);
  EnableImage(icon, true);
}

engine::Routine BossDoorChallengeCompleteUI::BindingIcon::DoAllAppearAnim(float appearDelay) {
  SetAll(flashEffects, false);
  SetAll(flashEffects, true);
  co_await engine::WaitSeconds(appearDelay);
  SetAllUnlocked();
}

// ---- Screen ----

BossDoorChallengeCompleteUI::BindingIcon* BossDoorChallengeCompleteUI::GetBindingIcon(int index) {
  const bool running = BossSequenceController::IsInSequence();
  switch (index) {
    case 0:
      return !running || BossSequenceController::BoundNail() ? &bindingCapNail : nullptr;
    case 1:
      return !running || BossSequenceController::BoundShell() ? &bindingCapShell : nullptr;
    case 2:
      return !running || BossSequenceController::BoundCharms() ? &bindingCapCharm : nullptr;
    case 3:
      return !running || BossSequenceController::BoundSoul() ? &bindingCapSoul : nullptr;
    default:
      return nullptr;
  }
}

std::string BossDoorChallengeCompleteUI::FormatTime(float seconds) {
  const int whole = engine::Math::RoundInt(seconds);
  return engine::Format("{0:00}:{1:00}", whole / 60, whole % 60);
}

void BossDoorChallengeCompleteUI::OnStart() {
  StartRoutine(ShowAchievements());
  StartRoutine(ShowSequence());
}

void BossDoorChallengeCompleteUI::OnFrame() {
  if (!waitingForInput) return;
  const InputHandler* input = InputHandler::Instance;
  const bool button = input != nullptr && input->gameController != nullptr && input->gameController->AnyButtonWasPressed();
  if (button || engine::RawInput::AnyPressed()) waitingForInput = false;
}

engine::Routine BossDoorChallengeCompleteUI::ShowAchievements() {
  co_await engine::WaitSeconds(achievementShowDelay);
  if (GameManager* gm = GameManager::instance()) gm->AwardQueuedAchievements();
}

void BossDoorChallengeCompleteUI::PlaySound(const AudioEvent& sound, float pitchShift) const {
  AudioEvent shifted = sound;
  shifted.PitchMin += pitchShift;
  shifted.PitchMax += pitchShift;
  shifted.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Object().Transform().Position());
}

engine::Routine BossDoorChallengeCompleteUI::ShowSequence() {
  if (engine::StateAnimator* a = animator.Get()) {
    if (StaticVariableList::Exists("skipEndWhiteFader") && StaticVariableList::GetValue<bool>("skipEndWhiteFader")) {
      a->Play("Hidden", 0, 1.0f);
    }
  }
  SetAll(coreFlashEffects, false);

  const bool running = BossSequenceController::IsInSequence();
  const BossSequenceDoor::Completion old =
      running ? BossSequenceController::PreviousCompletion() : BossSequenceDoor::Completion::None();
  const bool boundNail = !running || BossSequenceController::BoundNail();
  const bool boundShell = !running || BossSequenceController::BoundShell();
  const bool boundCharms = !running || BossSequenceController::BoundCharms();
  const bool boundSoul = !running || BossSequenceController::BoundSoul();
  const bool damaged = !running || BossSequenceController::OstrelDamaged();

  bossrush::SetActive(completeCore, false);
  bossrush::SetActive(allBindingsCore, old.allBindings);
  bossrush::SetActive(noHitsCore, old.noHits && !old.allBindings);
  bossrush::SetActive(allBindingsNoHitsCore, old.allBindings && old.noHits);
  if (engine::UiCanvasGroup* g = timerGroup.Get()) g->alpha = 0.0f;
  bindingCapNail.SetAlreadyVisible(old.boundNail, old.allBindings);
  bindingCapShell.SetAlreadyVisible(old.boundShell, old.allBindings);
  bindingCapCharm.SetAlreadyVisible(old.boundCharms, old.allBindings);
  bindingCapSoul.SetAlreadyVisible(old.boundSoul, old.allBindings);

  co_await engine::WaitSeconds(musicDelay);
  if (engine::SoundSource* music = musicSource.Get()) music->Play();
  co_await engine::WaitSeconds(appearAnimDelay - musicDelay);

  if (engine::StateAnimator* a = animator.Get()) {
    a->Play("Appear");
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds(CurrentLength(animator) + appearEndWaitTime);
  }

  for (int i = 0; i < 4; ++i) {
    BindingIcon* icon = GetBindingIcon(i);
    if (icon == nullptr) continue;
    StartRoutine(icon->DoAppearAnim(bindingCapAppearDelay));
    PlaySound(bindingAppearSound, bindingAppearPitchIncrease * float(i));
    co_await engine::WaitSeconds(bindingCapAnimDelay);
  }

  const bool allBindings = boundNail && boundShell && boundCharms && boundSoul;
  if (allBindings) {
    for (int i = 0; i < 4; ++i) {
      if (BindingIcon* icon = GetBindingIcon(i)) StartRoutine(icon->DoAllAppearAnim(bindingCapAppearDelay));
    }
    PlaySound(bindingAllAppearSound, 0.0f);
  }

  co_await engine::WaitSeconds(completionCapAppearDelay);
  SetAll(coreFlashEffects, true);
  PlaySound(coreAppearSound, 0.0f);
  co_await engine::WaitSeconds(bindingCapAppearDelay);

  bossrush::SetActive(completeCore, !allBindings);
  if (allBindings) bossrush::SetActive(allBindingsCore, true);
  if (!damaged && !allBindings) bossrush::SetActive(noHitsCore, true);
  if (allBindings && !damaged) bossrush::SetActive(allBindingsNoHitsCore, true);

  if (engine::UiText* text = timerText.Get()) {
    text->text = FormatTime(BossSequenceController::Timer());
    if (timerGroup) {
      co_await engine::WaitSeconds(timerFadeDelay);
      if (timerFadeTime <= 0.0f) {
        // A fade of no length shows the time at once (elapsed / time would be 0 / 0).
        if (engine::UiCanvasGroup* g = timerGroup.Get()) g->alpha = 1.0f;
      } else {
        for (float elapsed = 0.0f; elapsed <= timerFadeTime; elapsed += engine::Time::Delta()) {
          if (engine::UiCanvasGroup* g = timerGroup.Get()) g->alpha = elapsed / timerFadeTime;
          co_await engine::NextFrame{};
        }
      }
    }
  }

  co_await engine::WaitSeconds(endAnimDelay);

  waitingForInput = true;
  while (waitingForInput) co_await engine::NextFrame{};

  if (engine::StateAnimator* a = animator.Get()) {
    a->Play("Disappear");
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds(CurrentLength(animator));
  }

  if (HeroController* hero = HeroController::instance()) hero->EnterWithoutInput(true);
  StaticVariableList::SetValue<bool>("finishedBossReturning", true);
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* fade = cameras->cameraFadeFSM.Get()) fade->SendEvent("FADE OUT INSTANT");
  }
  co_await engine::NextFrame{};

  BossSequenceController::RestoreBindings();

  GameManager* gm = GameManager::instance();
  if (gm == nullptr) co_return;
  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = BossSequenceController::ShouldUnlockCVMode() ? std::string("CV_Unlock")
                                                                  : PlayerData::instance().dreamReturnScene;
  info->EntryGateName = PlayerData::instance().bossReturnEntryGate;
  info->EntryDelay = 0.0f;
  info->Visualization = GameManager::SceneLoadVisualizations::Dream;
  info->PreventCameraFadeOut = true;
  info->WaitForSceneTransitionCameraFade = false;
  info->AlwaysUnloadUnusedAssets = true;
  gm->BeginSceneTransition(std::move(info));
}
