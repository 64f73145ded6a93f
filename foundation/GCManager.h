#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The memory governor. Automatic collection is switched off while the governor object lives;
// instead a collection is forced when the managed heap passes a threshold derived from the
// device's memory, and whenever loads, freezes and the return to the title ask for one.
// The figures read the engine's memory facade. Main thread only.
class GCManager : public engine::Component {
 public:
  static constexpr int CachedAutoGCTimes = 5;
  // Seconds: threshold-driven collections closer than this on average count as stutter.
  static constexpr double StutterThresholdTime = 120.0;

  // Start-up hook (after the first scene): the threshold, then the governor object unless
  // the collector is incremental.
  static void Init();

  // A manual collection; nothing when DisabledManualCollect is set.
  static void Collect();
  // Collects whatever the mode and DisabledManualCollect say. The flags are accepted for the
  // callers' sake: this runtime's collection is always blocking and never compacts.
  static void ForceCollect(bool blocking, bool compacting);

  // Bytes of reserved memory in use: total reserved minus reserved but unused. The scene
  // transition compares this figure with its release limits.
  static int64_t GetMemoryUsage();
  // Bytes of reserved memory in total.
  static int64_t GetMemoryTotal();
  // Bytes of the managed heap in use, and its total size.
  static int64_t GetManagedHeapUsage();
  static int64_t GetManagedHeapTotal();

  // Megabytes. Set by Init; only grows afterwards (stutter, or this setter).
  static double HeapUsageThreshold() { return heapUsageThreshold_; }
  static void SetHeapUsageThreshold(double megabytes) { heapUsageThreshold_ = megabytes; }
  static bool DisabledManualCollect() { return disabledManualCollect_; }
  static void SetDisabledManualCollect(bool disabled) { disabledManualCollect_ = disabled; }
  static engine::Event<>& OnGCStutter() { return onGCStutter_; }

  // Threshold-driven collections are suspended until a frame sees the heap below the threshold.
  bool pauseGCAttempts = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  friend struct GCManagerState;

  static void CheckForStutter();

  static inline double heapUsageThreshold_ = 0.0;
  static inline bool disabledManualCollect_ = false;
  static inline double _lastGCTime = 0.0;
  static inline std::vector<double> _lastAutoGCTimes;
  static inline engine::Event<> onGCStutter_;
};
