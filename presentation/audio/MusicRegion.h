#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Shape2D;
class Snapshot;
}  // namespace engine
class MusicCue;

// A trigger region that switches the music cue and snapshot while the hero (layer 9) is
// inside it.
class MusicRegion : public engine::Component {
 public:
  static constexpr float MinesDelaySeconds = 2.35f;

  // Blend over 1 s unless the "Ridozevir" cue is already current.
  bool ridozevir = false;
  // Enter only after MinesDelaySeconds of game time.
  bool minesDelay = false;
  engine::Ref<MusicCue> enterMusicCue;
  engine::Ref<engine::Snapshot> enterMusicSnapshot;
  std::string enterTrackEvent;
  float enterTransitionTime = 0.0f;
  engine::Ref<MusicCue> exitMusicCue;
  engine::Ref<engine::Snapshot> exitMusicSnapshot;
  std::string exitTrackEvent;
  float exitTransitionTime = 0.0f;
  engine::RoutineHandle fadeInRoutine;

  // Authoring: copies the values of a "Music Region" state machine on this object, if any.
  void Reset();

 protected:
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  engine::Routine Enter();
  void StopEntering();
};
