/*
 * Music and mixer actions that do their work on entering the state and finish in the same call.
 * Applying and querying cues goes through the game manager's audio manager, while the snapshot
 * action blends its own asset directly. The cue and snapshot inputs are held as general objects,
 * so they are narrowed with dynamic_cast before use.
 */
#include "actions/presentation/MusicCueActions.h"

#include "engine/audio/Snapshot.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/MusicCue.h"

REFLECT_ACTION(ApplyMusicCue, engine::Action) {
  REFLECT_FIELD(musicCue);
  REFLECT_FIELD(delayTime);
  REFLECT_FIELD(transitionTime);
}

REFLECT_ACTION(GetCurrentMusicCue, engine::Action) { REFLECT_FIELD(musicCue); }

REFLECT_ACTION(GetCurrentMusicCueName, engine::Action) { REFLECT_FIELD(musicCueName); }

REFLECT_ACTION(TransitionToAudioSnapshot, engine::Action) {
  REFLECT_FIELD(snapshot);
  REFLECT_FIELD(transitionTime);
}

namespace {

// Null when the game manager, its audio manager or a current cue is lacking; both getters treat
// the three cases alike.
MusicCue* CurrentCue() {
  const GameManager* gm = GameManager::instance();
  const AudioManager* audio = gm != nullptr ? gm->audioManager.Get() : nullptr;
  return audio != nullptr ? audio->CurrentMusicCue() : nullptr;
}

}  // namespace

void ApplyMusicCue::Reset() {
  musicCue = engine::AssetParam<engine::Object>();
  delayTime = engine::FloatParam(0.0f);
  transitionTime = engine::FloatParam(0.0f);
}

void ApplyMusicCue::OnEnter() {
  if (auto* cue = dynamic_cast<MusicCue*>(musicCue.Get())) {
    GameManager* gm = GameManager::instance();
    // Reached only with a valid cue, so an empty param stays silent even when the manager is
    // missing.
    if (gm == nullptr) {
      Log(engine::LogLevel::Error, "Failed to play music cue, because the game manager is not ready");
    } else if (AudioManager* audio = gm->audioManager.Get()) {
      audio->ApplyMusicCue(cue, delayTime.Value(), transitionTime.Value(), false);
    }
  }
  Finish();
}

void GetCurrentMusicCue::Reset() { musicCue = engine::AssetParam<engine::Object>(); }

void GetCurrentMusicCue::OnEnter() {
  // Without a current cue this stores an empty reference, so a cue from an earlier query does not
  // linger.
  musicCue.SetValue(engine::Ref<engine::Object>(CurrentCue()));
  Finish();
}

void GetCurrentMusicCueName::Reset() { musicCueName = engine::StringParam(); }

void GetCurrentMusicCueName::OnEnter() {
  const MusicCue* cue = CurrentCue();
  musicCueName.SetValue(cue != nullptr ? cue->name : std::string());
  Finish();
}

void TransitionToAudioSnapshot::Reset() {
  snapshot = engine::AssetParam<engine::Object>();
  transitionTime = engine::FloatParam(1.0f);
}

void TransitionToAudioSnapshot::OnEnter() {
  // The cast gives null for an empty param and for an asset of another type alike.
  if (auto* target = dynamic_cast<engine::Snapshot*>(snapshot.Get())) target->BlendTo(transitionTime.Value());
  Finish();
}
