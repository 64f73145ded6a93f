#include "foundation/GCManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Memory.h"
#include "engine/reflect/Reflect.h"

// A fresh engine (the next test, a restart) starts with no threshold, no collection history
// and no stutter listeners of the previous run.
struct GCManagerState {
  static void Reset() {
    GCManager::heapUsageThreshold_ = 0.0;
    GCManager::disabledManualCollect_ = false;
    GCManager::_lastGCTime = 0.0;
    GCManager::_lastAutoGCTimes.clear();
    GCManager::onGCStutter_.Clear();
  }
};

namespace {

// 384 MB at a device of 3173 MB, scaled linearly and kept within 384..1024 MB.
constexpr double ThresholdPerSystemMegabyte = 0.12102111566341002;
constexpr double MinimumThreshold = 384.0;
constexpr double MaximumThreshold = 1024.0;
// Kept in single precision: the logged percentage is worked out from this value.
constexpr float StutterIncrease = 0.1f;

constexpr double BytesPerMegabyte = 1024.0 * 1024.0;

const bool gcManagerRegistered = [] {
  engine::Startup::After(0, &GCManager::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"GCManager", 0, nullptr, &GCManagerState::Reset});
  return true;
}();

}  // namespace

void GCManager::Init() {
  const double systemMegabytes = static_cast<double>(engine::Memory::SystemMemoryMb());
  heapUsageThreshold_ = std::clamp(systemMegabytes * ThresholdPerSystemMegabyte, MinimumThreshold, MaximumThreshold);
  // An incremental collector spreads its own pauses; the governor would only add full ones.
  if (engine::App::IsEditor() || engine::Memory::IsIncremental()) return;

  engine::SceneObject& object = engine::SceneObject::Create("GCManager");
  object.flags = object.flags | engine::ObjectFlags::SurviveAssetRelease;
  object.AddComponent<GCManager>();
  object.KeepAcrossLoads();
}

void GCManager::OnCreate() { engine::Memory::SetMode(engine::CollectorMode::Disabled); }

void GCManager::OnDestroy() { engine::Memory::SetMode(engine::CollectorMode::Enabled); }

void GCManager::OnFrame() {
  if (engine::Memory::Mode() == engine::CollectorMode::Enabled) return;
  if (engine::Time::RealTimeDouble() - _lastGCTime < 1.0) return;

  const double used = static_cast<double>(GetManagedHeapUsage()) / BytesPerMegabyte;
  if (used > heapUsageThreshold_) {
    if (pauseGCAttempts) return;
    ForceCollect(true, false);
    CheckForStutter();
    // Judged on the size measured before the collection: the next forced one waits until the
    // heap has been seen below the threshold, or the stutter check raised it above that size.
    pauseGCAttempts = used > heapUsageThreshold_;
  } else {
    pauseGCAttempts = false;
  }
}

void GCManager::Collect() {
  if (disabledManualCollect_) return;
  ForceCollect(true, false);
}

void GCManager::ForceCollect(bool /*blocking*/, bool /*compacting*/) {
  const engine::CollectorMode mode = engine::Memory::Mode();
  engine::Memory::SetMode(engine::CollectorMode::Enabled);
  engine::Memory::Collect();
  engine::Memory::SetMode(mode);
  _lastGCTime = engine::Time::RealTimeDouble();
}

void GCManager::CheckForStutter() {
  _lastAutoGCTimes.push_back(engine::Time::RealTimeDouble());
  while (_lastAutoGCTimes.size() > CachedAutoGCTimes) _lastAutoGCTimes.erase(_lastAutoGCTimes.begin());
  if (_lastAutoGCTimes.size() < CachedAutoGCTimes) return;

  double gaps = 0.0;
  for (size_t i = 1; i < _lastAutoGCTimes.size(); ++i) gaps += std::abs(_lastAutoGCTimes[i] - _lastAutoGCTimes[i - 1]);
  const double meanGap = gaps / static_cast<double>(_lastAutoGCTimes.size() - 1);
  if (meanGap >= StutterThresholdTime) return;

  const float factor = 1.0f + StutterIncrease;
  heapUsageThreshold_ *= static_cast<double>(factor);
  engine::Log::Error(engine::Format(
      "GC stutter was detected! Heap size was increased by {0}%. Current heap threshold is: {1}MB",
      static_cast<double>(StutterIncrease) * 100.0, heapUsageThreshold_));
  onGCStutter_.Raise();
  _lastAutoGCTimes.clear();
}

int64_t GCManager::GetMemoryUsage() {
  return engine::Memory::ReservedBytes() - engine::Memory::UnusedReservedBytes();
}

int64_t GCManager::GetMemoryTotal() { return engine::Memory::ReservedBytes(); }

int64_t GCManager::GetManagedHeapUsage() { return engine::Memory::HeapUsedBytes(); }

int64_t GCManager::GetManagedHeapTotal() { return engine::Memory::HeapTotalBytes(); }

REFLECT_TYPE(GCManager, engine::Component) { REFLECT_FIELD(pauseGCAttempts); }
