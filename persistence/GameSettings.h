#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "input/ControllerMapping.h"
#include "persistence/GlobalEnums.Persistence.h"
#include "persistence/ShaderQualities.h"

class ISharedData;
namespace engine {
enum class InputKey : int;
}

// The player's settings: game options, controller options, video, overscan, brightness, audio,
// the thirteen keyboard bindings and the current gamepad's button mapping. Every value lives in
// the current platform's local store under a fixed key; nothing is cached between this object
// and the store, so each load and save goes to the store (taken fresh from Platform::Current()).
//
// Loads fill the fields of one group; a missing key gives the field's default. A stored value of
// another type or outside its enumeration also gives the default, with one warning. Without a
// current platform every load gives the defaults and every save is skipped, each with one
// error. Main thread only.
class GameSettings {
 public:
  GlobalEnums::SupportedLanguages gameLanguage = GlobalEnums::SupportedLanguages::EN;
  int32_t backerCredits = 0;
  int32_t showNativeAchievementPopups = 0;
  int32_t vibrationSetting = 0;
  int32_t cameraShakeSetting = 0;
  int32_t hudScaleSetting = 0;
  float masterVolume = 10.0f;
  float musicVolume = 10.0f;
  float soundVolume = 10.0f;
  int32_t fullScreen = 2;
  int32_t vSync = 1;
  int32_t useDisplay = 0;
  float overScanAdjustment = 0.0f;
  float brightnessAdjustment = 20.0f;
  int32_t overscanAdjusted = 0;
  int32_t brightnessAdjusted = 0;
  int32_t targetFrameRate = 60;
  int32_t particleEffectsLevel = 1;
  ShaderQualities shaderQuality = ShaderQualities::Medium;
  int32_t dithering = 1;
  bool cameraNoise = false;
  // None until loaded or reset.
  std::optional<ControllerMapping> controllerMapping;
  bool nativeInput = false;
  bool xInput = false;
  bool appleMFi = false;
  // Key or mouse-button names of the input package; empty until loaded.
  std::string jumpKey;
  std::string attackKey;
  std::string dashKey;
  std::string castKey;
  std::string superDashKey;
  std::string dreamNailKey;
  std::string quickMapKey;
  std::string quickCastKey;
  std::string inventoryKey;
  std::string upKey;
  std::string downKey;
  std::string leftKey;
  std::string rightKey;

  // Turns on the info lines of every load and save.
  static inline bool _verboseMode = false;

  GameSettings();

  void LoadGameOptionsSettings();
  // A HUD scale of 2 is not stored: the key keeps what it held (0 when nothing).
  void SaveGameOptionsSettings();
  void ResetGameOptionsSettings();

  void LoadControllerSettings();
  void SaveGameControllerSettings();
  void ResetControllerSettings();

  // "-resetres" among the launch arguments first sets 1920 × 1080 full screen.
  void LoadVideoSettings();
  void SaveVideoSettings();
  void ResetVideoSettings();
  void ResetAdvancedVideoSettings();

  void LoadOverscanSettings();
  void LoadOverscanConfigured();
  void SaveOverscanSettings();
  void ResetOverscanSettings();

  void LoadBrightnessSettings();
  void LoadBrightnessConfigured();
  void SaveBrightnessSettings();
  void ResetBrightnessSettings();

  void LoadAudioSettings();
  void SaveAudioSettings();
  void ResetAudioSettings();

  // Each key through LoadAndUpgradeKeyboardKey.
  void LoadKeyboardSettings();
  // Sets the thirteen "_V2" keys; they reach the disk with the next save of the local store.
  void SaveKeyboardSettings();

  // False for the type NONE, a missing key, or a text that is not a mapping (logged).
  bool LoadGamepadSettings(GlobalEnums::GamepadType gamepadType);
  void SaveGamepadSettings(GlobalEnums::GamepadType gamepadType);
  void ResetGamepadSettings(GlobalEnums::GamepadType gamepadType);

  // True and the stored value when the key is there; false and the default otherwise.
  template <class T, class Read>
  static bool LoadValue(std::string_view key, T& val, T def, T probeA, T probeB, Read read);
  static bool LoadInt(std::string_view key, int32_t& val, int32_t def);
  static bool LoadFloat(std::string_view key, float& val, float def);
  static bool LoadString(std::string_view key, std::string& val, std::string_view def);
  static bool LoadBool(std::string_view key, bool& val, bool def);
  // A number that names no member of E counts as unreadable: the default, with a warning.
  template <class E>
  static bool LoadEnum(std::string_view key, E& val, E def) {
    int32_t number = static_cast<int32_t>(val);
    const bool found = LoadInt(key, number, static_cast<int32_t>(def));
    if (found && !IsEnumMember(typeid(E), number)) {
      WarnOutOfRange(key, number);
      val = def;
      return false;
    }
    val = static_cast<E>(number);
    return found;
  }
  static bool HasSetting(std::string_view key);

  bool CommandArgumentUsed(std::string_view argument) const;
  // The Switch-family pads share the mapping of SWITCH_JOYCON_DUAL.
  GlobalEnums::GamepadType RemapGamepadTypeForSettings(GlobalEnums::GamepadType gamepadType) const;

  // "Controller" followed by the remapped type's name.
  std::string GamepadSettingsKey(GlobalEnums::GamepadType gamepadType) const;

 private:
  void LoadAndUpgradeKeyboardKey(std::string_view key, std::string& val, engine::InputKey defaultKey);
  // An int setting whose stored number must lie in [min, max].
  static bool LoadIntInRange(std::string_view key, int32_t& val, int32_t def, int32_t min, int32_t max);
  static bool IsEnumMember(const std::type_info& type, int32_t number);
  static void WarnOutOfRange(std::string_view key, int32_t number);
  static void SaveInt(ISharedData& store, std::string_view key, int32_t value);
  static void SaveFloat(ISharedData& store, std::string_view key, float value);
  static void SaveString(ISharedData& store, std::string_view key, std::string_view value);
};
