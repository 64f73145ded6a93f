#pragma once

#include <chrono>
#include <optional>

namespace engine {

// Where a frame's unscaled delta and the real time come from. Tests and the app's fixed-step
// mode use ManualClock; the app's real-time mode uses MeasuredClock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Called once at the start of each frame: the unscaled seconds since the previous frame.
  virtual double NextFrameDelta() = 0;
  // Seconds since the clock began, advancing also between frames.
  virtual double RealTime() const = 0;
  // When set, the frame runs exactly this many physics steps whatever the accumulator says.
  virtual std::optional<int> ForcedPhysicsSteps() const { return std::nullopt; }
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double delta = 0.02) : delta_(delta) {}

  // The unscaled delta of the following frames.
  void Step(double unscaledDelta) { delta_ = unscaledDelta; }
  double Delta() const { return delta_; }
  // Moves real time on without a frame (deadlines measured in real time).
  void AdvanceReal(double seconds) { real_ += seconds; }
  void ForcePhysicsSteps(std::optional<int> count) { forcedSteps_ = count; }

  double NextFrameDelta() override {
    real_ += delta_;
    return delta_;
  }
  double RealTime() const override { return real_; }
  std::optional<int> ForcedPhysicsSteps() const override { return forcedSteps_; }

 private:
  double delta_;
  double real_ = 0.0;
  std::optional<int> forcedSteps_;
};

// Measured time. A frame's delta is clamped to `maxDelta` so a stall does not turn into
// hundreds of physics steps.
class MeasuredClock final : public Clock {
 public:
  explicit MeasuredClock(double maxDelta = 1.0 / 3.0);
  double NextFrameDelta() override;
  double RealTime() const override;

 private:
  using Steady = std::chrono::steady_clock;
  Steady::time_point start_;
  Steady::time_point last_;
  double maxDelta_;
  bool first_ = true;
};

}  // namespace engine
