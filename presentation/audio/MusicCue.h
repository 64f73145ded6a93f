#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "presentation/audio/MusicChannelSync.h"
#include "presentation/audio/MusicChannels.h"

namespace engine {
class Snapshot;
class SoundClip;
}  // namespace engine
class PlayerData;

// A data asset: the clip each music channel plays, and cues to play instead while a
// player-data bool holds.
class MusicCue : public engine::Object {
 public:
  struct MusicChannelInfo {
    engine::Ref<engine::SoundClip> clip;
    MusicChannelSync sync = MusicChannelSync::Implicit;

    engine::SoundClip* Clip() const;
    bool IsEnabled() const;
    bool IsSyncRequired() const;
  };

  struct Alternative {
    std::string PlayerDataBoolKey;
    engine::Ref<MusicCue> Cue;
  };

  // Carried for the authors; nothing reads them.
  std::string originalMusicEventName;
  int32_t originalMusicTrackNumber = 0;
  // Carried with the cue; the audio manager does not blend it.
  engine::Ref<engine::Snapshot> snapshot;
  // Indexed by MusicChannels.
  std::vector<MusicChannelInfo> channelInfos;
  // In priority order.
  std::vector<Alternative> alternatives;

  engine::Snapshot* Snapshot() const;
  // Null for a channel outside the list.
  const MusicChannelInfo* GetChannelInfo(MusicChannels channel) const;

  // The cue to play for this player data: the first alternative whose bool is true replaces
  // this cue, and its own alternatives are then tried; an alternative without a cue gives
  // null. Data that loops back to a cue already visited stops there, with an error, and that
  // cue is used. Without player data no alternative is taken.
  MusicCue* ResolveAlternatives(PlayerData* playerData);
};
