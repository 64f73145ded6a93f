#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationMixer.h"

class GamepadVibration;

// Plays gamepad vibrations (pairs of motor curves) and, once a frame, mixes everything playing
// into one level per motor: the running maximum over the emissions, adjusted for the platform
// and scaled by the user's vibration strength at every emission (so with a multiplier below 1
// an earlier emission is scaled again for each later one; the expected mix depends on it).
class GamepadVibrationMixer final : public VibrationMixer {
 public:
  enum class PlatformAdjustments : int32_t { None = 0, DualShock = 1 };

  class GamepadVibrationEmission final : public VibrationEmission {
   public:
    struct Values {
      float Small = 0.0f;
      float Large = 0.0f;
      // Both below the engine's float epsilon: in effect, neither above zero.
      bool IsNearlyZero() const;
    };

    GamepadVibrationEmission(GamepadVibrationMixer* mixer, GamepadVibration* gamepadVibration, bool isLooping,
                             std::string tag, VibrationTarget target, bool isRealtime, float strength);

    VibrationTarget Target() const override { return target; }
    void Target(VibrationTarget value) override { target = value; }
    bool IsLooping() const override { return isLooping; }
    void IsLooping(bool value) override { isLooping = value; }
    std::string Tag() const override { return tag; }
    void Tag(const std::string& value) override { tag = value; }
    bool IsRealtime() const override { return isRealtime; }
    float Time() const override { return timer; }
    void Time(float value) override { timer = value; }
    bool IsPlaying() const override { return isPlaying; }
    void Play() override { isPlaying = true; }
    void Stop() override { isPlaying = false; }

    // Both motors at the current time (times Strength); (0, 0) for a target of None.
    Values GetCurrentValues() const;
    // Moves the timer on by the asset's rate × deltaTime × Speed; wraps a looping emission
    // (one whose asset lasts 0 s keeps its timer at 0) and ends any other at its duration.
    void Advance(float deltaTime);

    GamepadVibrationMixer* Mixer() const { return mixer; }
    // The asset's name, or "null" without an asset.
    std::string ToString() const override;

   private:
    GamepadVibrationMixer* mixer;  // the owner, for identity only: never followed
    engine::Ref<GamepadVibration> gamepadVibration;
    float duration;
    bool isLooping;
    bool isPlaying = true;
    bool isRealtime;
    std::string tag;
    VibrationTarget target;
    float timer = 0.0f;
  };

  // Enables the adjustment curve of the platforms that have one.
  static inline bool AllowPlatformAdjustment = true;
  // Blend toward the adjustment curve, used clamped to 0..1.
  static inline float AdjustmentFactor = 0.5f;

  explicit GamepadVibrationMixer(PlatformAdjustments platformAdjustment = PlatformAdjustments::None);

  bool IsPaused() const override { return isPaused; }
  void IsPaused(bool value) override { isPaused = value; }
  using VibrationMixer::PlayEmission;
  std::shared_ptr<VibrationEmission> PlayEmission(const VibrationData& data, VibrationTarget target, bool isLooping,
                                                  const std::string& tag, bool isRealtime) override;
  // A gamepad emission plays again; one still in the list keeps its single entry, so it never
  // advances twice a frame. Anything else comes back unchanged and is not added.
  std::shared_ptr<VibrationEmission> PlayEmission(std::shared_ptr<VibrationEmission> emission) override;
  int PlayingEmissionCount() const override { return static_cast<int>(playingEmissions.size()); }
  std::shared_ptr<VibrationEmission> GetPlayingEmission(int index) const override;
  // Stopped emissions leave the list at the next mixing step.
  void StopAllEmissions() override;
  void StopAllEmissionsWithTag(const std::string& tag) override;

  // The mixing step, once a frame: drops stopped emissions, mixes and advances the rest.
  // While paused the levels are 0 and nothing advances; while the game clock is stopped only
  // realtime emissions sound and advance.
  void Tick(float deltaTime);
  const GamepadVibrationEmission::Values& CurrentValues() const { return currentValues; }

  PlatformAdjustments PlatformAdjustment() const { return platformAdjustment; }

  // Resets the static adjustment switches (the engine's shutdown calls it).
  static void ResetState();

 private:
  float AdjustForPlatform(float value, float strengthMultiplier) const;

  bool isPaused = false;
  std::vector<std::shared_ptr<GamepadVibrationEmission>> playingEmissions;
  PlatformAdjustments platformAdjustment;
  GamepadVibrationEmission::Values currentValues;
};
