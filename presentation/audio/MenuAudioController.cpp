/*
 * Plays menu clips as one-shots on the object's own sound source. OnCreate finds the source, and
 * OnStart then starts the muting routine unless the active scene is the boot scene. The Play
 * methods stay callable while muted, since only the source's volume is set to zero.
 */
#include "presentation/audio/MenuAudioController.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/TimeScaleIndependentUpdate.h"

REFLECT_TYPE(MenuAudioController, engine::Component) {
  REFLECT_FIELD(select);
  REFLECT_FIELD(submit);
  REFLECT_FIELD(cancel);
  REFLECT_FIELD(slider);
  REFLECT_FIELD(startGame);
  REFLECT_METHOD(PlaySelect);
  REFLECT_METHOD(PlaySubmit);
  REFLECT_METHOD(PlayCancel);
  REFLECT_METHOD(PlaySlider);
  REFLECT_METHOD(PlayStartGame);
}

void MenuAudioController::OnCreate() {
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

void MenuAudioController::OnStart() {
  if (engine::World::ActiveScene().Name() != BootSceneName) StartRoutine(SilenceForASecond());
}

engine::Routine MenuAudioController::SilenceForASecond() {
  engine::SoundSource* source = audioSource.Get();
  if (source == nullptr) co_return;
  // The volume to restore lives only in this routine, so it comes back only if the routine runs to
  // its end.
  const float volume = source->volume;
  source->volume = 0.0f;
  GameManager* gm = GameManager::instance();
  // Without a game manager or its time tool, the wait falls back to one second of real time.
  if (TimeScaleIndependentUpdate* timeTool = gm != nullptr ? gm->timeTool.Get() : nullptr) {
    co_await timeTool->TimeScaleIndependentWaitForSeconds(1.0f);
  } else {
    co_await engine::WaitRealSeconds(1.0);
  }
  // Looked up again because the source may be gone after the wait.
  if (engine::SoundSource* s = audioSource.Get()) s->volume = volume;
}

void MenuAudioController::Play(const engine::Ref<engine::SoundClip>& clip) {
  engine::SoundSource* source = audioSource.Get();
  if (clip && source != nullptr) source->PlayOnce(clip);
}

void MenuAudioController::PlaySelect() { Play(select); }
void MenuAudioController::PlaySubmit() { Play(submit); }
void MenuAudioController::PlayCancel() { Play(cancel); }
void MenuAudioController::PlaySlider() { Play(slider); }
void MenuAudioController::PlayStartGame() { Play(startGame); }
