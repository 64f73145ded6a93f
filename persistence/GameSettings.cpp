/*
 * Moves the player's options between fields in memory and the platform's local store, in groups
 * such as game, video, audio, keyboard and gamepad. A load fills its fields from the store or with
 * defaults, a save writes the fields, and a reset changes the fields alone, so it lasts only once
 * saved. Store is the single way to the data and needs a current platform; without one, loads of
 * single values give defaults and saves do nothing. The typed loads end in LoadValue, which tells
 * a missing entry from one of another type.
 */
#include "persistence/GameSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputKey.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeRegistry.h"

#include "persistence/Platform.h"

using GlobalEnums::GamepadType;

namespace {

constexpr std::string_view V2Suffix = "_V2";

// Null (after one error line naming the operation) when no platform is current yet.
ISharedData* Store(std::string_view operation) {
  Platform* platform = Platform::Current();
  if (platform == nullptr) {
    engine::Log::Error(engine::Format("GameSettings - {0}: no platform, the local store is not available", operation));
    return nullptr;
  }
  return &platform->LocalSharedData();
}

// The text is already formatted when it gets here, so a quiet run saves the log line but not the
// formatting.
void Verbose(const std::string& text) {
  if (GameSettings::_verboseMode) engine::Log::Info(text);
}

void NotFound(std::string_view key) {
  Verbose(engine::Format("LoadSettings - {0} setting not found. Loading defaults.", key));
}

void WrongType(std::string_view key) {
  engine::Log::Warning(engine::Format("LoadSettings - {0} holds a value of another type. Loading defaults.", key));
}

// The result becomes part of the store key for a pad's mapping, so renaming a GamepadType member
// means its saved mapping is no longer found. An unregistered enumeration gives the number as
// text.
std::string GamepadTypeName(GamepadType type) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<GamepadType>();
  return info != nullptr ? info->NameOrNumber(static_cast<int64_t>(type)) : std::to_string(static_cast<int>(type));
}

}  // namespace

GameSettings::GameSettings() {
  ResetGameOptionsSettings();
  // Without a platform the HUD scale keeps its declared 0.
}

// ---- Single values ----

// The store answers the default for a missing key and for an entry of another type alike, so
// an entry that gives back two different defaults is one of another type.

// One stored value: `read(store, fallback)` asks the store with a given default; the value is
// found when the key exists and the two probes do not both answer their defaults.
template <class T, class Read>
bool GameSettings::LoadValue(std::string_view key, T& val, T def, T probeA, T probeB, Read read) {
  // Probing with fixed values instead of `def` lets a stored value that equals the default still
  // count as found. The two probes must differ. With LoadInt's 0 and 1, a stored 0 answers 0 twice
  // and is found; an entry of another type answers 0, then 1, and is refused; a stored 5 needs no
  // second read.
  ISharedData* store = Store("LoadSettings");
  if (store == nullptr || !store->HasKey(key)) {
    val = std::move(def);
    if (store != nullptr) NotFound(key);
    return false;
  }
  T first = read(*store, probeA);
  if (first == probeA && read(*store, probeB) == probeB) {
    WrongType(key);
    val = std::move(def);
    return false;
  }
  val = std::move(first);
  Verbose(engine::Format("LoadSettings - {0} Loaded ({1})", key, val));
  return true;
}

bool GameSettings::LoadInt(std::string_view key, int32_t& val, int32_t def) {
  return LoadValue<int32_t>(key, val, def, 0, 1, [key](ISharedData& store, int32_t d) { return store.GetInt(key, d); });
}

bool GameSettings::LoadFloat(std::string_view key, float& val, float def) {
  return LoadValue<float>(key, val, def, 0.0f, 1.0f,
                          [key](ISharedData& store, float d) { return store.GetFloat(key, d); });
}

bool GameSettings::LoadString(std::string_view key, std::string& val, std::string_view def) {
  return LoadValue<std::string>(key, val, std::string(def), "", "?", [key](ISharedData& store, const std::string& d) {
    return store.GetString(key, d);
  });
}

bool GameSettings::LoadBool(std::string_view key, bool& val, bool def) {
  // Booleans are stored as integers; a loaded number above 0 is true and anything else false.
  // LoadInt overwrites this starting value on every path.
  int32_t number = val ? 1 : 0;
  const bool found = LoadInt(key, number, def ? 1 : 0);
  val = number > 0;
  return found;
}

bool GameSettings::LoadIntInRange(std::string_view key, int32_t& val, int32_t def, int32_t min, int32_t max) {
  const bool found = LoadInt(key, val, def);
  // Both ends are allowed. For "RumbleSetting" with 0 to 2, a stored 3 gives a warning, the
  // default 0 and a return of false. The entry itself stays in the store until the next save.
  if (found && (val < min || val > max)) {
    WarnOutOfRange(key, val);
    val = def;
    return false;
  }
  return found;
}

bool GameSettings::IsEnumMember(const std::type_info& type, int32_t number) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf(type);
  // An unregistered enumeration cannot be checked; its numbers pass.
  return info == nullptr || info->IsDefined(number);
}

void GameSettings::WarnOutOfRange(std::string_view key, int32_t number) {
  engine::Log::Warning(engine::Format("LoadSettings - {0} holds {1}, which is out of range. Loading defaults.", key, number));
}

bool GameSettings::HasSetting(std::string_view key) {
  ISharedData* store = Store("HasSetting");
  // Tests presence alone: an entry of another type counts as there, and a missing platform counts
  // as not there.
  return store != nullptr && store->HasKey(key);
}

void GameSettings::SaveInt(ISharedData& store, std::string_view key, int32_t value) {
  // Sets the value without calling Save on the store, so a group can be set value by value and
  // saved once.
  store.SetInt(key, value);
  Verbose(engine::Format("SaveSettings - {0} Saved ({1})", key, value));
}

void GameSettings::SaveFloat(ISharedData& store, std::string_view key, float value) {
  store.SetFloat(key, value);
  Verbose(engine::Format("SaveSettings - {0} Saved ({1})", key, value));
}

void GameSettings::SaveString(ISharedData& store, std::string_view key, std::string_view value) {
  store.SetString(key, value);
  Verbose(engine::Format("SaveSettings - {0} Saved ({1})", key, value));
}

// ---- Game options ----

void GameSettings::LoadGameOptionsSettings() {
  LoadEnum("GameLang", gameLanguage, GlobalEnums::SupportedLanguages::EN);
  // This and the next value are taken as stored, without the range check that rumble and camera
  // shake get.
  LoadInt("GameBackers", backerCredits, 0);
  LoadInt("GameNativePopups", showNativeAchievementPopups, 0);
  // On, Reduced, Off.
  LoadIntInRange("RumbleSetting", vibrationSetting, 0, 0, 2);
  LoadIntInRange("CameraShakeSetting", cameraShakeSetting, 0, 0, 2);
  Platform* platform = Platform::Current();
  LoadInt("HudScaleSetting", hudScaleSetting, platform != nullptr ? platform->DefaultHudSetting() : 0);
}

void GameSettings::SaveGameOptionsSettings() {
  ISharedData* store = Store("SaveGameOptionsSettings");
  if (store == nullptr) return;
  SaveInt(*store, "GameLang", static_cast<int32_t>(gameLanguage));
  SaveInt(*store, "GameBackers", backerCredits);
  SaveInt(*store, "GameNativePopups", showNativeAchievementPopups);
  SaveInt(*store, "RumbleSetting", vibrationSetting);
  SaveInt(*store, "CameraShakeSetting", cameraShakeSetting);
  // A copy, so the field keeps its 2 while the run lasts. With 1 stored and 2 in the field,
  // LoadInt puts 1 in the copy and 1 is written back.
  int32_t hudScale = hudScaleSetting;
  // A HUD scale of 2 lasts only for this run: the stored value stays what it was.
  if (hudScaleSetting == 2) LoadInt("HudScaleSetting", hudScale, 0);
  SaveInt(*store, "HudScaleSetting", hudScale);
  store->Save();
}

void GameSettings::ResetGameOptionsSettings() {
  vibrationSetting = 0;
  cameraShakeSetting = 0;
  backerCredits = 0;
  showNativeAchievementPopups = 0;
  gameLanguage = GlobalEnums::SupportedLanguages::EN;
  // Only a platform knows this default; without one the field keeps the value it has.
  if (Platform* platform = Platform::Current()) hudScaleSetting = platform->DefaultHudSetting();
}

// ---- Controller ----

void GameSettings::LoadControllerSettings() {
  // The same entry and field as in the game options, so range and default must match the ones
  // there, and a save from either group writes it.
  LoadIntInRange("RumbleSetting", vibrationSetting, 0, 0, 2);
  LoadBool("NativeInput", nativeInput, false);
  LoadBool("XInput", xInput, false);
  LoadBool("AppleMFi", appleMFi, false);
}

void GameSettings::SaveGameControllerSettings() {
  ISharedData* store = Store("SaveGameControllerSettings");
  if (store == nullptr) return;
  SaveInt(*store, "RumbleSetting", vibrationSetting);
  SaveInt(*store, "NativeInput", nativeInput ? 1 : 0);
  SaveInt(*store, "XInput", xInput ? 1 : 0);
  SaveInt(*store, "AppleMFi", appleMFi ? 1 : 0);
  store->Save();
}

void GameSettings::ResetControllerSettings() {
  vibrationSetting = 0;
  nativeInput = false;
  xInput = false;
  appleMFi = false;
}

// ---- Video ----

void GameSettings::LoadVideoSettings() {
  // Acts on the screen at once, before the stored values are read, and changes no field and no
  // entry.
  if (CommandArgumentUsed("-resetres")) {
    engine::Screen::SetResolution(1920, 1080, engine::FullScreenMode::FullScreenWindow);
  }
  // These defaults are repeated in ResetVideoSettings; a change in one place must be made in the
  // other, or a first start and a reset would differ.
  LoadInt("VidFullscreen", fullScreen, 2);
  LoadInt("VidVSync", vSync, 1);
  LoadInt("VidDisplay", useDisplay, 0);
  LoadInt("VidTFR", targetFrameRate, 60);
  LoadInt("VidParticles", particleEffectsLevel, 1);
  LoadEnum("ShaderQuality", shaderQuality, ShaderQualities::Medium);
  LoadInt("VidDithering", dithering, 1);
  LoadBool("VidNoise", cameraNoise, false);
}

void GameSettings::SaveVideoSettings() {
  ISharedData* store = Store("SaveVideoSettings");
  if (store == nullptr) return;
  SaveInt(*store, "VidFullscreen", fullScreen);
  SaveInt(*store, "VidVSync", vSync);
  SaveInt(*store, "VidDisplay", useDisplay);
  SaveInt(*store, "VidTFR", targetFrameRate);
  SaveInt(*store, "VidParticles", particleEffectsLevel);
  SaveInt(*store, "ShaderQuality", static_cast<int32_t>(shaderQuality));
  SaveInt(*store, "VidDithering", dithering);
  SaveInt(*store, "VidNoise", cameraNoise ? 1 : 0);
  store->Save();
}

void GameSettings::ResetVideoSettings() {
  fullScreen = 2;
  vSync = 1;
  useDisplay = 0;
  targetFrameRate = 60;
  particleEffectsLevel = 1;
  shaderQuality = ShaderQualities::Medium;
  dithering = 1;
  cameraNoise = false;
  // Overscan and brightness are reset here too, but SaveVideoSettings does not write them; they
  // have saves of their own.
  overScanAdjustment = 0.0f;
  overscanAdjusted = 0;
  brightnessAdjustment = 20.0f;
  brightnessAdjusted = 0;
}

void GameSettings::ResetAdvancedVideoSettings() {
  // A subset of the full reset: full screen mode, vertical sync, display and frame rate keep the
  // player's choice.
  cameraNoise = false;
  dithering = 1;
  particleEffectsLevel = 1;
  shaderQuality = ShaderQualities::Medium;
}

// ---- Overscan and brightness ----

void GameSettings::LoadOverscanSettings() { LoadFloat("VidOSValue", overScanAdjustment, 0.0f); }

// The mark is kept apart from the value, so a saved 0 can be told from an overscan that was never
// saved.
void GameSettings::LoadOverscanConfigured() { LoadInt("VidOSSet", overscanAdjusted, 0); }

void GameSettings::SaveOverscanSettings() {
  ISharedData* store = Store("SaveOverscanSettings");
  if (store == nullptr) return;
  SaveFloat(*store, "VidOSValue", overScanAdjustment);
  overscanAdjusted = 1;
  SaveInt(*store, "VidOSSet", 1);
  store->Save();
}

void GameSettings::ResetOverscanSettings() { overScanAdjustment = 0.0f; }

void GameSettings::LoadBrightnessSettings() { LoadFloat("VidBrightValue", brightnessAdjustment, 20.0f); }

void GameSettings::LoadBrightnessConfigured() {
  // Read straight from the store: no presence test, no message.
  ISharedData* store = Store("LoadBrightnessConfigured");
  // An entry of another type gives 0 here too, without the warning that LoadInt would write.
  brightnessAdjusted = store != nullptr ? store->GetInt("VidBrightSet", 0) : 0;
}

void GameSettings::SaveBrightnessSettings() {
  ISharedData* store = Store("SaveBrightnessSettings");
  if (store == nullptr) return;
  SaveFloat(*store, "VidBrightValue", brightnessAdjustment);
  brightnessAdjusted = 1;
  SaveInt(*store, "VidBrightSet", 1);
  store->Save();
}

void GameSettings::ResetBrightnessSettings() { brightnessAdjustment = 20.0f; }

// ---- Audio ----

void GameSettings::LoadAudioSettings() {
  LoadFloat("MasterVolume", masterVolume, 10.0f);
  LoadFloat("MusicVolume", musicVolume, 10.0f);
  LoadFloat("SoundVolume", soundVolume, 10.0f);
}

void GameSettings::SaveAudioSettings() {
  ISharedData* store = Store("SaveAudioSettings");
  if (store == nullptr) return;
  SaveFloat(*store, "MasterVolume", masterVolume);
  SaveFloat(*store, "MusicVolume", musicVolume);
  SaveFloat(*store, "SoundVolume", soundVolume);
  store->Save();
}

void GameSettings::ResetAudioSettings() {
  masterVolume = 10.0f;
  musicVolume = 10.0f;
  soundVolume = 10.0f;
}

// ---- Keyboard ----

void GameSettings::LoadKeyboardSettings() {
  using engine::InputKey;
  LoadAndUpgradeKeyboardKey("KeyJump", jumpKey, InputKey::Z);
  LoadAndUpgradeKeyboardKey("KeyAttack", attackKey, InputKey::X);
  LoadAndUpgradeKeyboardKey("KeyDash", dashKey, InputKey::C);
  LoadAndUpgradeKeyboardKey("KeyCast", castKey, InputKey::A);
  LoadAndUpgradeKeyboardKey("KeySupDash", superDashKey, InputKey::S);
  LoadAndUpgradeKeyboardKey("KeyDreamnail", dreamNailKey, InputKey::D);
  LoadAndUpgradeKeyboardKey("KeyQuickMap", quickMapKey, InputKey::Tab);
  LoadAndUpgradeKeyboardKey("KeyQuickCast", quickCastKey, InputKey::F);
  LoadAndUpgradeKeyboardKey("KeyInventory", inventoryKey, InputKey::I);
  LoadAndUpgradeKeyboardKey("KeyUp", upKey, InputKey::UpArrow);
  LoadAndUpgradeKeyboardKey("KeyDown", downKey, InputKey::DownArrow);
  LoadAndUpgradeKeyboardKey("KeyLeft", leftKey, InputKey::LeftArrow);
  LoadAndUpgradeKeyboardKey("KeyRight", rightKey, InputKey::RightArrow);
}

void GameSettings::LoadAndUpgradeKeyboardKey(std::string_view key, std::string& val, engine::InputKey defaultKey) {
  const std::string defaultText = engine::InputKeyName(defaultKey);
  const std::string v2Key = std::string(key) + std::string(V2Suffix);
  // The newer text entry wins whenever it exists, even if it holds another type, which gives the
  // default and not the old number. The text is not checked to be a known key name.
  if (HasSetting(v2Key)) {
    LoadString(v2Key, val, defaultText);
    return;
  }
  if (HasSetting(key)) {
    // Older versions kept the key's number; the first three mouse buttons had their own codes.
    int32_t code = 0;
    if (!LoadInt(key, code, 0)) {
      val = defaultText;
      return;
    }
    // Must come before the general lookup, where 18 to 20 would be read as InputKey numbers. With
    // "KeyJump" holding 18, jumpKey becomes "LeftButton", and the next SaveKeyboardSettings sets
    // that under "KeyJump_V2", the entry that is looked for first.
    switch (code) {
      case 18: val = "LeftButton"; return;
      case 19: val = "RightButton"; return;
      case 20: val = "MiddleButton"; return;
      default: break;
    }
    // Guards the cast and the name lookup: Count itself is already out of range, so the last valid
    // code is Count minus 1.
    if (code < 0 || code >= static_cast<int32_t>(engine::InputKey::Count)) {
      WarnOutOfRange(key, code);
      val = defaultText;
      return;
    }
    val = engine::InputKeyName(static_cast<engine::InputKey>(code));
    return;
  }
  val = defaultText;
}

void GameSettings::SaveKeyboardSettings() {
  ISharedData* store = Store("SaveKeyboardSettings");
  if (store == nullptr) return;
  // Names are spelled out and must equal the ones in LoadKeyboardSettings with V2Suffix added, or
  // a saved key is not found again. The old number entries are neither changed nor removed.
  SaveString(*store, "KeyJump_V2", jumpKey);
  SaveString(*store, "KeyAttack_V2", attackKey);
  SaveString(*store, "KeyDash_V2", dashKey);
  SaveString(*store, "KeyCast_V2", castKey);
  SaveString(*store, "KeySupDash_V2", superDashKey);
  SaveString(*store, "KeyDreamnail_V2", dreamNailKey);
  SaveString(*store, "KeyQuickMap_V2", quickMapKey);
  SaveString(*store, "KeyQuickCast_V2", quickCastKey);
  SaveString(*store, "KeyInventory_V2", inventoryKey);
  SaveString(*store, "KeyUp_V2", upKey);
  SaveString(*store, "KeyDown_V2", downKey);
  SaveString(*store, "KeyLeft_V2", leftKey);
  SaveString(*store, "KeyRight_V2", rightKey);
}

// ---- Gamepad ----

GamepadType GameSettings::RemapGamepadTypeForSettings(GamepadType gamepadType) const {
  // Three pads share one stored mapping with SWITCH_JOYCON_DUAL. That type itself falls to the
  // default case, so remapping twice gives the same result as once.
  switch (gamepadType) {
    case GamepadType::SWITCH_PRO_CONTROLLER:
    case GamepadType::SWITCH2_JOYCON_DUAL:
    case GamepadType::SWITCH2_PRO_CONTROLLER:
      engine::Log::Info(engine::Format("Remapped GamepadType from {0} to {1}", GamepadTypeName(gamepadType),
                                       GamepadTypeName(GamepadType::SWITCH_JOYCON_DUAL)));
      return GamepadType::SWITCH_JOYCON_DUAL;
    default:
      return gamepadType;
  }
}

std::string GameSettings::GamepadSettingsKey(GamepadType gamepadType) const {
  return "Controller" + GamepadTypeName(RemapGamepadTypeForSettings(gamepadType));
}

bool GameSettings::LoadGamepadSettings(GamepadType gamepadType) {
  const GamepadType remapped = RemapGamepadTypeForSettings(gamepadType);
  // No pad means no entry to look for. On this and every other false return controllerMapping
  // keeps what it held.
  if (remapped == GamepadType::NONE) return false;
  // Has to be built the same way as in GamepadSettingsKey, whose result SaveGamepadSettings writes
  // under.
  const std::string key = "Controller" + GamepadTypeName(remapped);
  std::string text;
  if (!LoadString(key, text, "")) return false;
  // Read into a local first, so a text that breaks off halfway cannot leave controllerMapping half
  // filled.
  ControllerMapping mapping;
  const engine::JsonReadResult result = engine::Json::Read(text, mapping);
  if (!result) {
    // A damaged mapping must not stop the pad from working: the caller falls back to the defaults.
    engine::Log::Error(engine::Format("LoadSettings - {0} is not a controller mapping ({1})", key, result.message));
    return false;
  }
  controllerMapping = mapping;
  return true;
}

void GameSettings::SaveGamepadSettings(GamepadType gamepadType) {
  const std::string key = GamepadSettingsKey(gamepadType);
  ISharedData* store = Store("SaveGamepadSettings");
  if (store == nullptr) return;
  if (!controllerMapping) {
    // Writing an empty mapping would only make the next load fail.
    engine::Log::Error(engine::Format("SaveSettings - {0} has no controller mapping to save", key));
    return;
  }
  const std::string json = engine::Json::Write(*controllerMapping);
  store->SetString(key, json);
  engine::Log::Info(engine::Format("SaveSettings - {0} Saved ({1})", key, json));
  store->Save();
}

void GameSettings::ResetGamepadSettings(GamepadType gamepadType) {
  ControllerMapping mapping;
  // The mapping carries the shared type after remapping, while the log line names the pad as it
  // was passed in. Everything else in it starts at ControllerMapping's own defaults.
  mapping.gamepadType = RemapGamepadTypeForSettings(gamepadType);
  controllerMapping = mapping;
  Verbose(engine::Format("ResetSettings - {0}", GamepadTypeName(gamepadType)));
}

// ---- Launch arguments ----

bool GameSettings::CommandArgumentUsed(std::string_view argument) const {
  const auto& args = engine::App::CommandLine();
  // The whole argument must match, including case: "-resetres=1" or "-ResetRes" does not count.
  return std::any_of(args.begin(), args.end(), [&](const std::string& arg) { return arg == argument; });
}
