#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "input/Vibration/VibrationData.h"

class VibrationDataAsset;

// The charm menu's vibrations. Each plays one frame after it is asked for, on all motors and
// in real time, so it is felt while the game clock is stopped in the menus.
class CharmVibrations final : public engine::Component {
 public:
  VibrationData regularPlace;
  VibrationData failedPlace;
  VibrationData overcharmPlace;
  VibrationData overcharmHit;
  VibrationData overcharmFinalHit;
  // An assigned asset replaces its data field at creation.
  engine::Ref<VibrationDataAsset> regularPlaceAsset;
  engine::Ref<VibrationDataAsset> failedPlaceAsset;
  engine::Ref<VibrationDataAsset> overcharmPlaceAsset;
  engine::Ref<VibrationDataAsset> overcharmHitAsset;
  engine::Ref<VibrationDataAsset> overcharmFinalHitAsset;

  void PlayRegularPlace() { PlayDelayedVibration(regularPlace); }
  void PlayFailedPlace() { PlayDelayedVibration(failedPlace); }
  void PlayOvercharmPlace() { PlayDelayedVibration(overcharmPlace); }
  void PlayOvercharmHit() { PlayDelayedVibration(overcharmHit); }
  void PlayOvercharmFinalHit() { PlayDelayedVibration(overcharmFinalHit); }
  void PlayDelayedVibration(const VibrationData& data);

 protected:
  void OnCreate() override;
};
