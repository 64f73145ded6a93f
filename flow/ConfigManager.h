#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The accessibility factors (how strong a reduced camera shake and a reduced controller
// vibration are) and the player's camera-shake choice. On the desktop players the factors live
// in "AppConfig.ini" in the persistent folder, where a player may edit them; elsewhere the file
// is never touched and the built-in values apply. All state is static, main thread only, and
// lasts one engine run.
class ConfigManager {
 public:
  enum class CameraShakeSettings : int32_t { On = 0, Reduced = 1, Off = 2 };

  ConfigManager() = delete;

  // True only on the Windows, macOS and Linux players.
  static bool IsConfigFileSupported();

  // Start-up hook before the first scene: the built-in factors, then the file once a platform
  // is current (at once, or when one becomes current).
  static void Init();
  // Reads both factors from the file (a missing key or a text that is not a finite number keeps
  // the current value), then writes the file back. Nothing before Init or off desktop.
  static void LoadConfig();
  // Writes both factors to the file, keeping its other content. Nothing before Init or off
  // desktop.
  static void SaveConfig();

  static float ReducedCameraShake() { return reducedCameraShake_; }
  static void ReducedCameraShake(float value) { reducedCameraShake_ = value; }
  static float ReducedControllerRumble() { return reducedControllerRumble_; }
  static void ReducedControllerRumble(float value) { reducedControllerRumble_ = value; }
  static CameraShakeSettings CameraShakeSetting() { return cameraShakeSetting_; }
  static void CameraShakeSetting(CameraShakeSettings value) { cameraShakeSetting_ = value; }

  // On 1, Reduced the reduced factor, Off 0. Any other value logs an error and answers 1.
  static float CameraShakeMultiplier();

  // The file's full path; none where the file is not supported.
  static const std::optional<std::string>& Path() { return _path; }

  static inline bool _isInit = false;
  static inline std::optional<std::string> _path;

  // Back to the state before Init (the engine's shutdown calls it).
  static void ResetState();

 private:
  static inline float reducedCameraShake_ = 0.2f;
  static inline float reducedControllerRumble_ = 0.4f;
  static inline CameraShakeSettings cameraShakeSetting_ = CameraShakeSettings::On;
  static inline std::optional<int> platformToken_;
};
