#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/AndroidConfig.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaValue.h"

namespace engine::android {

// The stand-in classes hold their helper's state weakly: a handle kept past Uninstall finds the
// helper gone. The returned call hands back the state or throws what the Java side would.
template <class State>
auto LockHelper(std::weak_ptr<State> weak) {
  return [weak = std::move(weak)] {
    auto state = weak.lock();
    if (!state) throw JavaError("java.lang.IllegalStateException: the helper is gone");
    return state;
  };
}

// The window's system-bar state as the activity's window calls left it.
struct WindowState {
  int systemUiVisibility = 0;
  bool decorFitsSystemWindows = true;
  int hiddenBars = 0;    // bits of WindowInsets$Type: status bars 1, navigation bars 2
  int barsBehavior = 1;  // the platform's default behaviour
  int calls = 0;         // window calls that changed something
};

// One call of the vibrator, at the engine's real time.
struct Vibration {
  enum class Kind { Effect, Plain, Cancel };
  Kind kind = Kind::Plain;
  double time = 0.0;
  int64_t milliseconds = 0;
  int amplitude = -1;  // 1..255 for an effect; -1 for full strength or a cancel
};

// The activity and the framework calls the port makes through the bridge: the player class
// with "currentActivity", the expansion-file folder, the package manager's version code,
// runOnUiThread, the system bars, the vibrator service, and the content resolver (see
// Documents). Main thread only.
class Framework final {
 public:
  static constexpr std::string_view ActivityClass = "android.app.Activity";

  explicit Framework(const AndroidConfig& config);

  // Registers the player class and the framework classes with the bridge.
  void Register();
  std::vector<std::string> ClassNames() const;

  ~Framework();

  const JavaPeerPtr& Activity() const;
  const std::string& ObbDir() const;
  const WindowState& Window() const;
  const std::vector<Vibration>& Vibrations() const;
  // Tasks the activity's runOnUiThread ran.
  int UiTasksRun() const;

  // What the stand-in shares with its Java peers and background work; opaque outside.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::android
