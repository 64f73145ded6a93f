/*
 * Turns playing motor curves into one pair of levels per step. PlayEmission wraps an asset in a
 * shared emission and lists it; Tick then drops the stopped ones, samples those allowed to run,
 * folds them into the running levels and advances their timers. Callers hold the same emission
 * objects, so stopping or retargeting one shows at the next step that mixes. The result stays in
 * currentValues until the following Tick.
 */
#include "input/Vibration/GamepadVibrationMixer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "input/Vibration/GamepadVibration.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationManager.h"

namespace {

// The variable exists so that its initialiser runs at static initialisation and registers
// ResetState with the engine.
const bool gamepadVibrationMixerRegistered = [] {
  engine::Engine::RegisterModule(
      engine::EngineModule{"GamepadVibrationMixer", 0, nullptr, &GamepadVibrationMixer::ResetState});
  return true;
}();

}  // namespace

using Emission = GamepadVibrationMixer::GamepadVibrationEmission;

bool Emission::Values::IsNearlyZero() const { return Small < engine::Math::Epsilon && Large < engine::Math::Epsilon; }

// The duration is read once, here, while the curves and playback rate are read from the asset at
// each step.
Emission::GamepadVibrationEmission(GamepadVibrationMixer* owner, GamepadVibration* asset, bool looping,
                                   std::string emissionTag, VibrationTarget emissionTarget, bool realtime,
                                   float strengthValue)
    : mixer(owner),
      gamepadVibration(asset),
      duration(asset != nullptr ? asset->GetDuration() : 0.0f),
      isLooping(looping),
      isRealtime(realtime),
      tag(std::move(emissionTag)),
      target(emissionTarget) {
  // An inherited member cannot appear in the initialiser list, so it is set in the body.
  baseStrength = strengthValue;
}

Emission::Values Emission::GetCurrentValues() const {
  const GamepadVibration* asset = gamepadVibration.Get();
  if (asset == nullptr || target.motors == VibrationMotors::None) return {};
  // Left and Right are not told apart: a gamepad emission always drives both motors.
  const float s = Strength();
  return {asset->smallMotor.Evaluate(timer) * s, asset->largeMotor.Evaluate(timer) * s};
}

void Emission::Advance(float deltaTime) {
  const GamepadVibration* asset = gamepadVibration.Get();
  const float rate = asset != nullptr ? asset->playbackRate : 1.0f;
  timer += rate * deltaTime * Speed();
  if (!(timer >= duration)) return;
  if (!isLooping) {
    isPlaying = false;
    return;
  }
  if (duration <= 0.0f || !std::isfinite(timer)) {
    timer = 0.0f;
    return;
  }
  // Keeps the overshoot instead of restarting at 0: with a duration of 2 and a timer of 5, two
  // whole loops are removed and 1 remains. The clamp catches rounding that would land just outside
  // the range.
  timer = std::clamp(timer - duration * std::floor(timer / duration), 0.0f, duration);
}

std::string Emission::ToString() const {
  const GamepadVibration* asset = gamepadVibration.Get();
  return asset != nullptr ? asset->name : "null";
}

GamepadVibrationMixer::GamepadVibrationMixer(PlatformAdjustments adjustment) : platformAdjustment(adjustment) {
  playingEmissions.reserve(25);
}

void GamepadVibrationMixer::ResetState() {
  AllowPlatformAdjustment = true;
  AdjustmentFactor = 0.5f;
}

std::shared_ptr<VibrationEmission> GamepadVibrationMixer::PlayEmission(const VibrationData& data, VibrationTarget target,
                                                                       bool isLooping, const std::string& tag,
                                                                       bool isRealtime) {
  GamepadVibration* asset = data.gamepadVibration.Get();
  if (asset == nullptr) return nullptr;
  auto emission = std::make_shared<GamepadVibrationEmission>(this, asset, isLooping, tag, target, isRealtime,
                                                             data.Strength());
  playingEmissions.push_back(emission);
  return emission;
}

std::shared_ptr<VibrationEmission> GamepadVibrationMixer::PlayEmission(std::shared_ptr<VibrationEmission> emission) {
  auto gamepad = std::dynamic_pointer_cast<GamepadVibrationEmission>(emission);
  if (!gamepad) return emission;
  // Play does not rewind the timer, so an emission that already reached its end needs its Time set
  // back first, or it ends again at the next step.
  gamepad->Play();
  if (std::find(playingEmissions.begin(), playingEmissions.end(), gamepad) == playingEmissions.end()) {
    playingEmissions.push_back(gamepad);
  }
  return emission;
}

std::shared_ptr<VibrationEmission> GamepadVibrationMixer::GetPlayingEmission(int index) const {
  if (index < 0 || index >= PlayingEmissionCount()) return nullptr;
  return playingEmissions[static_cast<size_t>(index)];
}

void GamepadVibrationMixer::StopAllEmissions() {
  for (const auto& emission : playingEmissions) emission->Stop();
}

void GamepadVibrationMixer::StopAllEmissionsWithTag(const std::string& tag) {
  for (const auto& emission : playingEmissions) {
    if (emission->Tag() == tag) emission->Stop();
  }
}

float GamepadVibrationMixer::AdjustForPlatform(float value, float strengthMultiplier) const {
  if (platformAdjustment == PlatformAdjustments::DualShock && AllowPlatformAdjustment) {
    // The sine curve lifts middle levels and keeps 0 and 1 in place. A value of 0.5 gives about
    // 0.71, and a factor of 0.5 blends that to about 0.60 before the strength is applied.
    const float c = engine::Math::Clamp01(std::sin(value * engine::Math::PI / 2.0f));
    value = value + (c - value) * engine::Math::Clamp01(AdjustmentFactor);
  }
  return value * strengthMultiplier;
}

void GamepadVibrationMixer::Tick(float deltaTime) {
  if (isPaused) {
    currentValues = {};
    return;
  }
  // This runs after the pause check, so stopped emissions stay listed and counted while the mixer
  // is paused.
  std::erase_if(playingEmissions, [](const auto& emission) { return !emission->IsPlaying(); });
  const std::optional<float> multiplier = VibrationManager::TryStrengthMultiplier();
  // A setting outside its three values was logged; this step is abandoned and stays silent.
  if (!multiplier) {
    currentValues = {};
    return;
  }
  const bool gameClockStopped = engine::Time::TimeScale() <= engine::Math::Epsilon;
  float small = 0.0f;
  float large = 0.0f;
  // Index loop: nothing here adds to the list, but the emissions are shared with callers.
  for (size_t i = 0; i < playingEmissions.size(); ++i) {
    GamepadVibrationEmission& emission = *playingEmissions[i];
    if (!emission.IsRealtime() && gameClockStopped) continue;
    const GamepadVibrationEmission::Values level = emission.GetCurrentValues();
    // Order matters. With a multiplier of 0.5 and no platform curve, levels 0.8 then 0.2 give 0.4,
    // then 0.2; in the reverse order they give 0.1, then 0.4.
    small = AdjustForPlatform(std::max(small, level.Small), *multiplier);
    large = AdjustForPlatform(std::max(large, level.Large), *multiplier);
    // Advancing after sampling lets a new emission sound its level at time 0 first.
    emission.Advance(deltaTime);
  }
  currentValues = {small, large};
}
