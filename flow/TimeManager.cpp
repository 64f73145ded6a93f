/*
 * Combines separate clock factors into the one time scale the engine runs on. Each setter stores
 * its value and then calls UpdateTimeScale, which rebuilds the result from scratch, writes it to
 * the engine and raises OnTimeScaleUpdated if it moved. Time controls join through a shared list
 * of raw pointers: the constructor adds the instance and Release takes it out again. The two
 * resets write the fields directly instead of going through the setters.
 */
#include "flow/TimeManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "foundation/CheatManager.h"

namespace {
float NotNegative(float value) { return value < 0.0f ? 0.0f : value; }
}  // namespace

// A function-local static is built on first use, so a time control can register during static
// initialization too.
std::vector<TimeManager::TimeControlInstance*>& TimeManager::TimeControlInstances() {
  static std::vector<TimeControlInstance*> instances = [] {
    std::vector<TimeControlInstance*> list;
    list.reserve(20);
    return list;
  }();
  return instances;
}

TimeManager::TimeControlInstance::TimeControlInstance(float timeScale, Type controlType)
    : timeScale_(timeScale), controlType_(controlType) {
  // Registering does not recompute; CreateTimeControl does that once the instance is complete.
  TimeControlInstances().push_back(this);
}

TimeManager::TimeControlInstance::~TimeControlInstance() { Release(); }

void TimeManager::TimeControlInstance::SetTimeScale(float value) {
  timeScale_ = value;
  UpdateTimeScale();
}

void TimeManager::TimeControlInstance::SetControlType(Type value) {
  controlType_ = value;
  UpdateTimeScale();
}

void TimeManager::TimeControlInstance::Release() {
  auto& instances = TimeControlInstances();
  const auto it = std::find(instances.begin(), instances.end(), this);
  // A second Release, such as the destructor's after an explicit one, finds nothing and leaves the
  // clock alone.
  if (it == instances.end()) return;
  instances.erase(it);
  UpdateTimeScale();
}

void TimeManager::SetTimeScale(float value) {
  _timeScale = NotNegative(value);
  UpdateTimeScale();
}

void TimeManager::SetDebugTimeScale(float value) {
  _debugTimeScale = std::clamp(value, 0.0f, 100.0f);
  UpdateTimeScale();
}

void TimeManager::SetCameraShakeTimeScale(float value) {
  _cameraShakeTimeScale = NotNegative(value);
  UpdateTimeScale();
}

void TimeManager::SetPlatformBackgroundTimeScale(float value) {
  _platformBackgroundTimeScale = NotNegative(value);
  UpdateTimeScale();
}

void TimeManager::SetCheatMenuTimeScale(float value) {
  _cheatMenuTimeScale = NotNegative(value);
  UpdateTimeScale();
}

void TimeManager::SetIsCheatMenuOpen(bool value) {
  _isCheatMenuOpen = value;
  UpdateTimeScale();
}

void TimeManager::Reset() {
  // Written directly, so held time controls and the background factor have no effect until the
  // next UpdateTimeScale.
  engine::Time::SetTimeScale(1.0f);
  _cameraShakeTimeScale = 1.0f;
  _cheatMenuTimeScale = 0.0f;
  _timeScale = 1.0f;
  _debugTimeScale = 1.0f;
  OnTimeScaleUpdated.Raise(1.0f);
}

std::unique_ptr<TimeManager::TimeControlInstance> TimeManager::CreateTimeControl(
    float timeScale, TimeControlInstance::Type controlType) {
  auto instance = std::make_unique<TimeControlInstance>(timeScale, controlType);
  UpdateTimeScale();
  return instance;
}

void TimeManager::UpdateTimeScale() {
  float value = _isCheatMenuOpen
                    ? _cheatMenuTimeScale
                    : _timeScale * _cameraShakeTimeScale * _debugTimeScale * _platformBackgroundTimeScale;
  // Registration order matters when kinds are mixed. From 1, MinValue 0.2 then Multiplicative 0.5
  // gives 0.1; the other way round it gives 0.2.
  for (const TimeControlInstance* control : TimeControlInstances()) {
    switch (control->ControlType()) {
      case TimeControlInstance::Type::Multiplicative:
        value *= control->TimeScale();
        break;
      case TimeControlInstance::Type::MinValue:
        value = std::min(value, control->TimeScale());
        break;
    }
  }
  // Faster than real time is for developer cheats only.
  if (value > 1.0f && !CheatManager::IsCheatsEnabled()) value = 1.0f;
  // A control's own scale is stored unclamped, so a negative one can reach this point.
  value = NotNegative(value);
  // Compared with the engine's current scale, not a remembered one, so a value set elsewhere is
  // replaced at the next recompute.
  if (engine::Math::NearlyEqual(value, engine::Time::TimeScale())) return;
  engine::Time::SetTimeScale(value);
  OnTimeScaleUpdated.Raise(value);
}

// The combiner's own values are process-wide; a fresh engine starts a fresh run with them at
// their start values. Registered time controls belong to their owners and stay.
struct TimeManagerState {
  // Sets fields only: no engine write and no event.
  static void Reset() {
    TimeManager::_timeScale = 1.0f;
    TimeManager::_debugTimeScale = 1.0f;
    TimeManager::_cameraShakeTimeScale = 1.0f;
    TimeManager::_platformBackgroundTimeScale = 1.0f;
    TimeManager::_cheatMenuTimeScale = 0.0f;
    TimeManager::_isCheatMenuOpen = false;
  }
};

namespace {
const bool timeManagerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"TimeManager", 0, &TimeManagerState::Reset, nullptr});
  return true;
}();
}  // namespace
