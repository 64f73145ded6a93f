/*
 * Switches the atmosphere and music sources from one cue to the next with routines that start
 * channels, wait, and then stop what the new cue leaves out. The Apply methods check the request
 * and, unless it is dropped, stop the pending routine of their kind and start a new one, whose
 * handle is kept in a member. Music cues are resolved against the player data first, and applying
 * one also sets the loop master's sync flags. Music snapshots run on their own routine, apart from
 * the music cue.
 */
#include "presentation/audio/AudioManager.h"

#include <cstddef>

#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "presentation/audio/AtmosCue.h"
#include "presentation/audio/AudioLoopMaster.h"
#include "presentation/audio/MusicCue.h"

REFLECT_TYPE(AudioManager, engine::Component) {
  REFLECT_FIELD(atmosSources);
  REFLECT_FIELD(musicSources);
  REFLECT_FIELD(audioLoopMaster);
  REFLECT_FIELD_NOSAVE(currentAtmosCue);
  REFLECT_FIELD_NOSAVE(currentMusicCue);
}

namespace {

void StopAndClear(engine::SoundSource& source) {
  source.Stop();
  source.clip = engine::Ref<engine::SoundClip>();
}

}  // namespace

MusicCue* AudioManager::CurrentMusicCue() const { return currentMusicCue.Get(); }

// Silences the sources of a bank that has no current cue yet; the two banks are judged apart, and
// one with a cue is left alone.
void AudioManager::OnCreate() {
  if (!currentAtmosCue) {
    for (const engine::Ref<engine::SoundSource>& source : atmosSources) {
      if (engine::SoundSource* s = source.Get()) s->Stop();
    }
  }
  if (!currentMusicCue) {
    for (const engine::Ref<engine::SoundSource>& source : musicSources) {
      if (engine::SoundSource* s = source.Get()) s->Stop();
    }
  }
}

void AudioManager::ApplyAtmosCue(AtmosCue* atmosCue, float transitionTime) {
  if (atmosCue == nullptr) {
    engine::Log::Error("Unable to apply null AtmosCue", this);
    return;
  }
  // The old routine must go first: its closing pass tests its own cue and would stop channels that
  // only the new cue enables.
  if (applyAtmosCueRoutine) StopRoutine(applyAtmosCueRoutine);
  applyAtmosCueRoutine = StartRoutine(BeginApplyAtmosCue(engine::Ref<AtmosCue>(atmosCue), transitionTime));
}

engine::Routine AudioManager::BeginApplyAtmosCue(engine::Ref<AtmosCue> atmosCue, float transitionTime) {
  currentAtmosCue = atmosCue;
  if (engine::Snapshot* snapshot = atmosCue ? atmosCue->Snapshot() : nullptr) snapshot->BlendTo(transitionTime);
  for (std::size_t i = 0; i < atmosSources.size(); ++i) {
    engine::SoundSource* source = atmosSources[i].Get();
    if (source == nullptr || !atmosCue) continue;
    if (atmosCue->IsChannelEnabled(static_cast<AtmosChannels>(i)) && !source->IsPlaying()) source->Play();
  }
  // Channels the cue turns off keep sounding through this wait, while the snapshot blends, and are
  // stopped only afterwards.
  co_await engine::WaitRealSeconds(transitionTime);
  for (std::size_t i = 0; i < atmosSources.size(); ++i) {
    engine::SoundSource* source = atmosSources[i].Get();
    if (source == nullptr) continue;
    const bool enabled = atmosCue && atmosCue->IsChannelEnabled(static_cast<AtmosChannels>(i));
    if (!enabled && source->IsPlaying()) source->Stop();
  }
  // A routine that is stopped early never gets here; the Apply method then overwrites the handle.
  applyAtmosCueRoutine = engine::RoutineHandle();
}

void AudioManager::ApplyMusicCue(MusicCue* musicCue, float delayTime, float transitionTime, bool applySnapshot) {
  (void)applySnapshot;
  if (musicCue == nullptr) {
    engine::Log::Error("Unable to apply null MusicCue", this);
    return;
  }
  GameManager* gm = GameManager::UnsafeInstance();
  // Resolving comes before the comparison below, so asking again for cue A while its alternative B
  // plays gives B and changes nothing.
  if (gm != nullptr && gm->playerData != nullptr) musicCue = musicCue->ResolveAlternatives(gm->playerData.get());
  // Also when resolution gives no cue and none is current.
  if (musicCue == currentMusicCue.Get()) return;
  if (applyMusicCueRoutine) StopRoutine(applyMusicCueRoutine);
  applyMusicCueRoutine = StartRoutine(BeginApplyMusicCue(engine::Ref<MusicCue>(musicCue), delayTime, transitionTime));
}

engine::Routine AudioManager::BeginApplyMusicCue(engine::Ref<MusicCue> musicCue, float delayTime, float transitionTime) {
  // A cue resolved to none leaves every channel silent.
  currentMusicCue = musicCue;
  // The cue is already current here, so the same request repeated during the delay returns early
  // in ApplyMusicCue and does not restart the wait.
  co_await engine::WaitRealSeconds(delayTime);
  // All sources are stopped and emptied before any starts, and no wait lies between, so the new
  // clips start together.
  for (const engine::Ref<engine::SoundSource>& source : musicSources) {
    if (engine::SoundSource* s = source.Get()) StopAndClear(*s);
  }
  for (std::size_t i = 0; i < musicSources.size(); ++i) {
    const auto channel = static_cast<MusicChannels>(i);
    const MusicCue::MusicChannelInfo* info = musicCue ? musicCue->GetChannelInfo(channel) : nullptr;
    if (info == nullptr) {
      // Clears a sync flag that the previous cue may have set.
      UpdateMusicSync(channel, false);
      continue;
    }
    engine::SoundSource* source = musicSources[i].Get();
    if (info->IsEnabled() && source != nullptr) {
      source->clip = info->clip;
      source->volume = 1.0f;
      source->Play();
    }
    UpdateMusicSync(channel, info->IsSyncRequired());
  }
  co_await engine::WaitRealSeconds(transitionTime);
  // Everything was stopped before the new clips started, so this only catches a left-out source
  // that something else started during the wait.
  for (std::size_t i = 0; i < musicSources.size(); ++i) {
    engine::SoundSource* source = musicSources[i].Get();
    if (source == nullptr) continue;
    const MusicCue::MusicChannelInfo* info = musicCue ? musicCue->GetChannelInfo(static_cast<MusicChannels>(i)) : nullptr;
    if ((info == nullptr || !info->IsEnabled()) && source->IsPlaying()) StopAndClear(*source);
  }
  applyMusicCueRoutine = engine::RoutineHandle();
}

void AudioManager::ApplyMusicSnapshot(engine::Snapshot* snapshot, float delayTime, float transitionTime) {
  if (applyMusicSnapshotRoutine) {
    StopRoutine(applyMusicSnapshotRoutine);
    // Cleared here because a null snapshot returns below without storing a new handle.
    applyMusicSnapshotRoutine = engine::RoutineHandle();
  }
  if (snapshot == nullptr) return;
  applyMusicSnapshotRoutine =
      StartRoutine(BeginApplyMusicSnapshot(engine::Ref<engine::Snapshot>(snapshot), delayTime, transitionTime));
}

engine::Routine AudioManager::BeginApplyMusicSnapshot(engine::Ref<engine::Snapshot> snapshot, float delayTime,
                                                      float transitionTime) {
  if (delayTime > engine::Math::Epsilon) co_await engine::WaitRealSeconds(delayTime);
  if (engine::Snapshot* s = snapshot.Get()) s->BlendTo(transitionTime);
  applyMusicSnapshotRoutine = engine::RoutineHandle();
}

void AudioManager::UpdateMusicSync(MusicChannels musicChannel, bool isSyncRequired) {
  AudioLoopMaster* master = audioLoopMaster.Get();
  if (master == nullptr) return;
  switch (musicChannel) {
    case MusicChannels::MainAlt:
      master->SetSyncMainAlt(isSyncRequired);
      break;
    case MusicChannels::Action:
      master->SetSyncAction(isSyncRequired);
      break;
    case MusicChannels::Sub:
      master->SetSyncSub(isSyncRequired);
      break;
    case MusicChannels::Tension:
      master->SetSyncTension(isSyncRequired);
      break;
    case MusicChannels::Extra:
      master->SetSyncExtra(isSyncRequired);
      break;
    // Main lands here, as does any index past Extra when musicSources holds more than six entries.
    default:
      break;
  }
}
