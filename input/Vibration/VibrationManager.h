#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "input/Vibration/VibrationMotors.h"

class VibrationEmission;
class VibrationManagerUpdater;
class VibrationMixer;
struct VibrationData;

// The one way the game vibrates controllers. It applies the user's setting (On, Reduced, Off)
// and a global strength that can be faded, finds the mixer of the current platform and plays
// and stops emissions on it. Everything that plays or stops answers null or does nothing while
// the setting is Off or no mixer exists, so callers must accept a missing emission.
//
// Static state, main thread only; the engine's shutdown resets it.
class VibrationManager {
 public:
  enum class VibrationSettings : int32_t { On = 0, Reduced = 1, Off = 2 };

  // Something that owns a mixer: the desktop platform.
  class IVibrationMixerProvider {
   public:
    virtual ~IVibrationMixerProvider() = default;
    // Null when it has none.
    virtual VibrationMixer* GetVibrationMixer() = 0;
  };

  VibrationManager() = delete;

  static VibrationSettings VibrationSetting() { return _vibrationSetting; }
  // Writing Off stops every emission of the current mixer.
  static void VibrationSetting(VibrationSettings value);
  // On: the internal strength; Reduced: the configured reduced factor times it; Off: 0. A
  // setting outside the three values logs an error and answers 0.
  static float StrengthMultiplier();
  // As StrengthMultiplier, but none (after the error) for a setting outside the three values,
  // so the caller can abandon its step.
  static std::optional<float> TryStrengthMultiplier();
  static float InternalStrength() { return internalStrength; }
  // Fades the global strength to `strength` over `duration` seconds of unscaled time; a
  // duration of 0 or less sets it at once and leaves a running fade going to its own target.
  static void FadeVibration(float strength, float duration);

  // The current platform's mixer, else the active input device's, else null.
  static VibrationMixer* GetMixer();

  static std::shared_ptr<VibrationEmission> PlayVibrationClipOneShot(const VibrationData& data,
                                                                     std::optional<VibrationTarget> target = std::nullopt,
                                                                     bool isLooping = false,
                                                                     const std::string& tag = std::string(),
                                                                     bool isRealtime = false);
  // Plays an existing emission again from its start.
  static std::shared_ptr<VibrationEmission> PlayVibrationClipOneShot(std::shared_ptr<VibrationEmission> emission);
  static void StopAllVibration();
  static void StopAllVibrationsWithTag(const std::string& tag);
  // Appends the playing emissions whose tag equals `tag` trimmed of surrounding white space
  // (an empty tag matches all), in the mixer's order. The list is not cleared first.
  static void GetVibrationsWithTag(const std::string& tag, std::vector<std::shared_ptr<VibrationEmission>>* emissions);

  // Creates the updater object once.
  static void Init();
  // One step of the strength fade over `unscaledDelta` seconds; false when no fade runs.
  static bool Update(float unscaledDelta);

  // Back to the state of a fresh run (the engine's shutdown calls it).
  static void ResetState();

  static inline VibrationSettings _vibrationSetting = VibrationSettings::On;
  static inline float internalStrength = 1.0f;
  static inline float targetStrength = 1.0f;
  static inline float transitionRate = 0.0f;
  static inline bool initialised = false;
  static inline engine::Ref<VibrationManagerUpdater> vibrationManagerUpdater;
};
