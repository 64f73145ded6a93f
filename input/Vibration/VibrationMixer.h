#pragma once

#include <memory>
#include <string>

#include "input/Vibration/VibrationMotors.h"

class VibrationEmission;
struct VibrationData;

// Owns the playing emissions of one output and turns them into motor levels. Play calls answer
// null when they play nothing.
class VibrationMixer {
 public:
  virtual ~VibrationMixer() = default;

  virtual bool IsPaused() const = 0;
  virtual void IsPaused(bool value) = 0;
  virtual std::shared_ptr<VibrationEmission> PlayEmission(const VibrationData& data, VibrationTarget target,
                                                          bool isLooping, const std::string& tag, bool isRealtime) = 0;
  // Plays an existing emission again; this base hands it back unchanged.
  virtual std::shared_ptr<VibrationEmission> PlayEmission(std::shared_ptr<VibrationEmission> emission) {
    return emission;
  }
  virtual int PlayingEmissionCount() const = 0;
  // Null for an index outside 0..PlayingEmissionCount() - 1.
  virtual std::shared_ptr<VibrationEmission> GetPlayingEmission(int index) const = 0;
  virtual void StopAllEmissions() = 0;
  // Tags compare exactly.
  virtual void StopAllEmissionsWithTag(const std::string& tag) = 0;
};
