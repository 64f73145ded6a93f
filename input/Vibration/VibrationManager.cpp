/*
 * Routes play and stop requests to the platform's mixer and keeps the global strength. A play call
 * passes the setting check, then the mixer lookup, and gives null if either fails; the data
 * overload also writes the data's strength into the new emission. A timed fade only stores a
 * target and a rate and enables the updater object that Init creates, while Update moves
 * internalStrength until it arrives. The strength getters combine that value with the user's
 * setting and touch no emission.
 */
#include "input/Vibration/VibrationManager.h"

#include <cstddef>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "flow/ConfigManager.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManagerUpdater.h"
#include "input/Vibration/VibrationMixer.h"
#include "persistence/Platform.h"

namespace {

const bool vibrationManagerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VibrationManager", 0, nullptr, &VibrationManager::ResetState});
  return true;
}();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Two blanks, "rain", a blank and a newline give begin 2 and end 6, so four characters remain;
// text of blanks alone gives an empty string.
std::string Trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

void VibrationManager::ResetState() {
  _vibrationSetting = VibrationSettings::On;
  internalStrength = 1.0f;
  targetStrength = 1.0f;
  transitionRate = 0.0f;
  // Must be cleared along with the reference below, or the next run's Init would return without
  // creating an updater.
  initialised = false;
  vibrationManagerUpdater = nullptr;
}

void VibrationManager::VibrationSetting(VibrationSettings value) {
  if (_vibrationSetting == value) return;
  _vibrationSetting = value;
  if (value != VibrationSettings::Off) return;
  // Goes to the mixer directly, because StopAllVibration returns at once when the setting is Off,
  // which it already is here.
  if (VibrationMixer* mixer = GetMixer()) mixer->StopAllEmissions();
}

std::optional<float> VibrationManager::TryStrengthMultiplier() {
  switch (_vibrationSetting) {
    case VibrationSettings::On:
      return internalStrength;
    case VibrationSettings::Reduced:
      return ConfigManager::ReducedControllerRumble() * internalStrength;
    case VibrationSettings::Off:
      return 0.0f;
  }
  engine::Log::Error(engine::Format("Vibration setting out of range: {0}", static_cast<int>(_vibrationSetting)));
  return std::nullopt;
}

float VibrationManager::StrengthMultiplier() { return TryStrengthMultiplier().value_or(0.0f); }

void VibrationManager::FadeVibration(float strength, float duration) {
  if (duration <= 0.0f) {
    internalStrength = strength;
    return;
  }
  Init();
  targetStrength = strength;
  // Signed change per second: from 1 to 0.25 over 3 seconds gives -0.25. A target equal to the
  // present strength gives 0, which Update takes as no fade.
  transitionRate = (strength - internalStrength) / duration;
  if (VibrationManagerUpdater* updater = vibrationManagerUpdater.Get()) updater->SetEnabled(true);
}

bool VibrationManager::Update(float unscaledDelta) {
  if (transitionRate == 0.0f) return false;
  internalStrength += transitionRate * unscaledDelta;
  if ((transitionRate > 0.0f && internalStrength >= targetStrength) ||
      (transitionRate < 0.0f && internalStrength <= targetStrength)) {
    // A step past the target is pulled back to it: 0.9 plus 0.2 on the way to 1 ends at 1, not
    // 1.1. This last step already answers false.
    internalStrength = targetStrength;
    transitionRate = 0.0f;
  }
  return transitionRate != 0.0f;
}

void VibrationManager::Init() {
  if (initialised) return;
  initialised = true;
  engine::SceneObject& object = engine::SceneObject::Create("Vibration Manager Updater");
  // One object serves the fades of a whole run, so it has to survive scene loads; a lost one would
  // not be replaced, as the flag stays set.
  object.KeepAcrossLoads();
  vibrationManagerUpdater = &object.AddComponent<VibrationManagerUpdater>();
}

VibrationMixer* VibrationManager::GetMixer() {
  if (auto* provider = dynamic_cast<IVibrationMixerProvider*>(Platform::Current())) {
    if (VibrationMixer* mixer = provider->GetVibrationMixer()) return mixer;
  }
  // The input package's devices carry no mixer of their own on this system, so an active
  // device adds nothing here.
  return nullptr;
}

std::shared_ptr<VibrationEmission> VibrationManager::PlayVibrationClipOneShot(const VibrationData& data,
                                                                              std::optional<VibrationTarget> target,
                                                                              bool isLooping, const std::string& tag,
                                                                              bool isRealtime) {
  if (_vibrationSetting == VibrationSettings::Off) return nullptr;
  VibrationMixer* mixer = GetMixer();
  if (mixer == nullptr) return nullptr;
  std::shared_ptr<VibrationEmission> emission =
      mixer->PlayEmission(data, target.value_or(VibrationTarget(VibrationMotors::All)), isLooping, tag, isRealtime);
  if (!emission) return nullptr;
  emission->BaseStrength(data.Strength());
  return emission;
}

std::shared_ptr<VibrationEmission> VibrationManager::PlayVibrationClipOneShot(
    std::shared_ptr<VibrationEmission> emission) {
  if (!emission || _vibrationSetting == VibrationSettings::Off) return nullptr;
  // The rewind happens even when no mixer is found. Base strength and factor are left alone here,
  // which lets RainVibrationPlayer set its factor before the replay.
  emission->Time(0.0f);
  VibrationMixer* mixer = GetMixer();
  if (mixer == nullptr) return nullptr;
  return mixer->PlayEmission(std::move(emission));
}

void VibrationManager::StopAllVibration() {
  // Writing Off has already stopped the mixer's emissions, and both play overloads refuse while it
  // holds.
  if (_vibrationSetting == VibrationSettings::Off) return;
  if (VibrationMixer* mixer = GetMixer()) mixer->StopAllEmissions();
}

void VibrationManager::StopAllVibrationsWithTag(const std::string& tag) {
  if (_vibrationSetting == VibrationSettings::Off) return;
  if (VibrationMixer* mixer = GetMixer()) mixer->StopAllEmissionsWithTag(tag);
}

void VibrationManager::GetVibrationsWithTag(const std::string& tag,
                                            std::vector<std::shared_ptr<VibrationEmission>>* emissions) {
  if (_vibrationSetting == VibrationSettings::Off || emissions == nullptr) return;
  VibrationMixer* mixer = GetMixer();
  if (mixer == nullptr) return;
  // Tested before trimming, so a tag of blanks alone does not match all but finds the emissions
  // with an empty tag.
  const bool matchAll = tag.empty();
  const std::string wanted = Trimmed(tag);
  const int count = mixer->PlayingEmissionCount();
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<VibrationEmission> emission = mixer->GetPlayingEmission(i);
    if (!emission) continue;
    if (matchAll || emission->Tag() == wanted) emissions->push_back(std::move(emission));
  }
}
