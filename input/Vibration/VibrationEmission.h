#pragma once

#include <string>

#include "input/Vibration/VibrationMotors.h"

// One playing vibration, handed out by every play call (as a shared pointer: the mixer keeps
// it while it plays, callers may keep it longer to stop, fade or retarget it; a stopped
// emission stays a valid object that no longer plays).
//
// Strength reads as the caller's factor (`strength`) times the strength the data was played
// with (`BaseStrength`); writing Strength changes the factor only.
class VibrationEmission {
 public:
  virtual ~VibrationEmission() = default;

  virtual VibrationTarget Target() const = 0;
  virtual void Target(VibrationTarget value) = 0;
  virtual bool IsLooping() const = 0;
  virtual void IsLooping(bool value) = 0;
  virtual std::string Tag() const = 0;
  virtual void Tag(const std::string& value) = 0;
  virtual bool IsRealtime() const = 0;
  virtual float BaseStrength() const { return baseStrength; }
  virtual void BaseStrength(float value) { baseStrength = value; }
  virtual float Strength() const { return strength * baseStrength; }
  virtual void Strength(float value) { strength = value; }
  virtual float Speed() const { return speed; }
  virtual void Speed(float value) { speed = value; }
  // Playback position in seconds.
  virtual float Time() const { return time; }
  virtual void Time(float value) { time = value; }
  virtual bool IsPlaying() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  // How developer overlays name the emission.
  virtual std::string ToString() const { return "VibrationEmission"; }

  void SetStrength(float value) { Strength(value); }
  void SetSpeed(float value) { Speed(value); }
  void SetPlaybackTime(float value) { Time(value); }

 protected:
  float baseStrength = 1.0f;
  float strength = 1.0f;
  float speed = 1.0f;
  float time = 0.0f;
};
