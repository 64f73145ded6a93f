#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SoundSource;
}

// Keeps the music layers locked to the main channel, which plays on this object's own source:
// once per pass of the main loop, near its start, every layer whose sync flag is set jumps to
// the main channel's sample position.
class AudioLoopMaster : public engine::Component {
 public:
  // Seconds of real time: two syncs are never closer than this.
  static constexpr double SYNC_FREQUENCY = 0.5;

  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::SoundSource> action;
  engine::Ref<engine::SoundSource> sub;
  engine::Ref<engine::SoundSource> mainAlt;
  engine::Ref<engine::SoundSource> tension;
  engine::Ref<engine::SoundSource> extra;
  // Set by a sync and cleared once the main channel is past its first second, so each pass
  // syncs once.
  bool reset = false;
  bool syncAction = false;
  bool syncSub = false;
  bool syncMainAlt = false;
  bool syncTension = false;
  bool syncExtra = false;
  // Real seconds since start-up before which no sync happens.
  double lastSyncTime = 0.0;

  void SetSyncAction(bool set) { syncAction = set; }
  void SetSyncSub(bool set) { syncSub = set; }
  void SetSyncMainAlt(bool set) { syncMainAlt = set; }
  void SetSyncTension(bool set) { syncTension = set; }
  void SetSyncExtra(bool set) { syncExtra = set; }

 protected:
  void OnStart() override;
  void OnFrame() override;
};
