#pragma once

// Module-only: the state VOPicker shares with its background work.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/android/AndroidConfig.h"
#include "engine/android/VOPicker.h"
#include "engine/platform/JavaArgs.h"
#include "engine/platform/JavaValue.h"

namespace engine::android {

struct VOPicker::State {
  AndroidConfig config;
  Executor* executor = nullptr;
  bool hasApplier = false;

  std::mutex mutex;
  std::deque<PickAnswer> answers;
  // The newest pick; the answer of an older one arrives too late and is dropped.
  uint64_t pickSequence = 0;
  int picks = 0;
  // The result file of the newest pick while it waits for a scripted answer; empty otherwise.
  std::string unanswered;
  // The desktop dialog that is open (0: none), and the threads the dialogs run on, apart from
  // the workers, so that an open dialog never holds up a copy or a patch.
  int dialogPid = 0;
  std::vector<std::thread> dialogThreads;
  int restarts = 0;

  // The latest patch. The error is written before running goes false.
  std::atomic<bool> applyRunning{false};
  std::atomic<int64_t> applyProgress{0};
  std::string applyError;

  // The latest copy. The error is written before finished goes true.
  std::atomic<bool> copyFinished{true};
  std::atomic<int64_t> copyDone{0};
  std::atomic<int64_t> copyTotal{0};
  std::string copyError;

  // The latest digest. The result and error are written before running goes false.
  std::atomic<bool> hashRunning{false};
  std::atomic<int64_t> hashDone{0};
  std::string hashResult;
  std::string hashError;
};

namespace picker_detail {

// Calls that take the activity first refuse anything else, as Java's signatures would.
void RequireActivity(const JavaPeerPtr& activity, const JavaArgs& args);
// Ends the open desktop dialog, if any; call with the state's mutex held.
void EndDialog(VOPicker::State& state);
JavaValue ApplyPatch(const std::shared_ptr<VOPicker::State>& state, const JavaArgs& args);
JavaValue InstallFile(const std::shared_ptr<VOPicker::State>& state, const JavaArgs& args);
JavaValue StartSha256(const std::shared_ptr<VOPicker::State>& state, const JavaArgs& args);

}  // namespace picker_detail

}  // namespace engine::android
