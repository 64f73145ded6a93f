#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/audio/MusicChannels.h"

namespace engine {
class Snapshot;
class SoundSource;
}  // namespace engine
class AtmosCue;
class AudioLoopMaster;
class MusicCue;

// The two looping banks of the background sound, held by the game manager for the whole run:
// one atmosphere source per atmosphere channel and one music source per music channel, switched
// between authored cues. Every wait counts real time, so a stopped game clock never holds the
// music back. At most one routine of each kind is pending; a new request replaces it at once.
class AudioManager : public engine::Component {
 public:
  // Index = AtmosChannels; empty entries are skipped.
  std::vector<engine::Ref<engine::SoundSource>> atmosSources;
  // Index = MusicChannels; empty entries are skipped.
  std::vector<engine::Ref<engine::SoundSource>> musicSources;
  engine::Ref<AudioLoopMaster> audioLoopMaster;

  engine::Ref<AtmosCue> currentAtmosCue;
  engine::Ref<MusicCue> currentMusicCue;
  engine::RoutineHandle applyAtmosCueRoutine;
  engine::RoutineHandle applyMusicCueRoutine;
  engine::RoutineHandle applyMusicSnapshotRoutine;

  MusicCue* CurrentMusicCue() const;

  // Blends to the cue's snapshot over `transitionTime` seconds, starts the channels it enables
  // at once and stops the others once the transition has passed. Channels that stay enabled
  // keep playing.
  void ApplyAtmosCue(AtmosCue* atmosCue, float transitionTime);
  // Resolves the cue's alternatives for the player data; the cue already current is left
  // playing. Otherwise, after `delayTime` seconds, every channel restarts from the beginning
  // with the new cue's clips, and channels the cue leaves out fall silent after
  // `transitionTime`. `applySnapshot` has no effect.
  void ApplyMusicCue(MusicCue* musicCue, float delayTime, float transitionTime, bool applySnapshot);
  // Cancels a pending snapshot; with a snapshot, blends to it over `transitionTime` after
  // `delayTime` (a delay of 0 blends inside this call).
  void ApplyMusicSnapshot(engine::Snapshot* snapshot, float delayTime, float transitionTime);
  // Hands the channel's sync flag to the loop master; the main channel has none.
  void UpdateMusicSync(MusicChannels musicChannel, bool isSyncRequired);

 protected:
  void OnCreate() override;

 private:
  engine::Routine BeginApplyAtmosCue(engine::Ref<AtmosCue> atmosCue, float transitionTime);
  engine::Routine BeginApplyMusicCue(engine::Ref<MusicCue> musicCue, float delayTime, float transitionTime);
  engine::Routine BeginApplyMusicSnapshot(engine::Ref<engine::Snapshot> snapshot, float delayTime, float transitionTime);
};
