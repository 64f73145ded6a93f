/*
 * Answers what a music cue plays: which cue stands in for it under the current player data, and
 * which clip and sync setting each channel has. AudioManager calls ResolveAlternatives first and
 * then asks the resulting cue for its channels, where a null info means the channel is left out.
 */
#include "presentation/audio/MusicCue.h"

#include <algorithm>
#include <cstddef>

#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_ENUM(MusicChannels, "MusicChannels") {
  REFLECT_ENUM_VALUE(Main);
  REFLECT_ENUM_VALUE(MainAlt);
  REFLECT_ENUM_VALUE(Action);
  REFLECT_ENUM_VALUE(Sub);
  REFLECT_ENUM_VALUE(Tension);
  REFLECT_ENUM_VALUE(Extra);
}

REFLECT_ENUM(MusicChannelSync, "MusicChannelSync") {
  REFLECT_ENUM_VALUE(Implicit);
  REFLECT_ENUM_VALUE(ExplicitOn);
  REFLECT_ENUM_VALUE(ExplicitOff);
}

REFLECT_RECORD_NAMED(MusicCue::MusicChannelInfo, "MusicCue.MusicChannelInfo") {
  REFLECT_FIELD(clip);
  REFLECT_FIELD(sync);
}

REFLECT_RECORD_NAMED(MusicCue::Alternative, "MusicCue.Alternative") {
  REFLECT_FIELD(PlayerDataBoolKey);
  REFLECT_FIELD(Cue);
}

REFLECT_TYPE(MusicCue, engine::Object) {
  REFLECT_FIELD(originalMusicEventName);
  REFLECT_FIELD(originalMusicTrackNumber);
  REFLECT_FIELD(snapshot);
  REFLECT_FIELD(channelInfos);
  REFLECT_FIELD(alternatives);
}

engine::SoundClip* MusicCue::MusicChannelInfo::Clip() const { return clip.Get(); }

bool MusicCue::MusicChannelInfo::IsEnabled() const { return static_cast<bool>(clip); }

engine::Snapshot* MusicCue::Snapshot() const { return snapshot.Get(); }

// ExplicitOn holds even for a channel without a clip.
bool MusicCue::MusicChannelInfo::IsSyncRequired() const {
  switch (sync) {
    case MusicChannelSync::Implicit:
      return IsEnabled();
    case MusicChannelSync::ExplicitOn:
      return true;
    case MusicChannelSync::ExplicitOff:
      return false;
  }
  // Reached when the stored number matches none of the three values.
  return false;
}

const MusicCue::MusicChannelInfo* MusicCue::GetChannelInfo(MusicChannels channel) const {
  const auto index = static_cast<int32_t>(channel);
  if (index < 0 || static_cast<std::size_t>(index) >= channelInfos.size()) return nullptr;
  // Points into channelInfos, so it is good only until that list changes.
  return &channelInfos[static_cast<std::size_t>(index)];
}

// Example: A's first true alternative leads to B, and B's leads back to A. The visited list is
// then A, B, so the third round finds A and returns it with an error logged.
MusicCue* MusicCue::ResolveAlternatives(PlayerData* playerData) {
  // Cue data may chain alternatives into a loop whose bools are all true; without this list
  // the walk would never end.
  std::vector<const MusicCue*> visited;
  MusicCue* cue = this;
  while (true) {
    if (std::find(visited.begin(), visited.end(), cue) != visited.end()) {
      engine::Log::Error(engine::Format("MusicCue alternatives loop back to '{0}'; playing it", cue->name), cue);
      return cue;
    }
    visited.push_back(cue);
    if (playerData == nullptr) return cue;
    const Alternative* taken = nullptr;
    for (const Alternative& alternative : cue->alternatives) {
      if (playerData->GetBool(alternative.PlayerDataBoolKey)) {
        taken = &alternative;
        break;
      }
    }
    if (taken == nullptr) return cue;
    cue = taken->Cue.Get();
    // ApplyMusicCue takes this null as silence on every channel, unless no cue is current already.
    if (cue == nullptr) return nullptr;
  }
}
