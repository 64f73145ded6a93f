#pragma once

#include <cstdint>

// Stored in scene data and machine parameters by number: never renumber a member.
enum class VibrationMotors : int32_t { None = 0, Left = 1, Right = 2, All = 3 };

enum class LowFidelityVibrations : int32_t { None = 0, Vibrate = 1 };

// Which motors a vibration drives. Calls that take a target treat a missing one as All.
struct VibrationTarget {
  VibrationMotors motors = VibrationMotors::All;

  VibrationTarget() = default;
  VibrationTarget(VibrationMotors m) : motors(m) {}  // NOLINT: a motor set reads as its target

  VibrationMotors Motors() const { return motors; }

  friend bool operator==(const VibrationTarget&, const VibrationTarget&) = default;
};
