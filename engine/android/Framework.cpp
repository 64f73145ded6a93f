/*
 * Builds the activity and its helper objects as tables of named methods and fields, most of them
 * small lambdas over one shared State. The constructor wires the objects together; Register then
 * publishes the entry classes with the bridge, and a caller walks from the player's
 * currentActivity to the window, package manager, vibrator or resolver. State owns the activity
 * and the window, so their lambdas hold it weakly: a strong capture would form a cycle that is not
 * freed. Calls that change the window must run inside a task posted through runOnUiThread, which
 * raises a flag in State for that time.
 */
#include "engine/android/Framework.h"

#include <utility>

#include "engine/android/Documents.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaTablePeer.h"

namespace engine::android {

namespace {

constexpr std::string_view PlayerClass = JavaBridge::PlayerClassName;
constexpr std::string_view FileClass = "java.io.File";
constexpr std::string_view PackageManagerClass = "android.content.pm.PackageManager";
constexpr std::string_view PackageInfoClass = "android.content.pm.PackageInfo";
constexpr std::string_view WindowClass = "android.view.Window";
constexpr std::string_view ViewClass = "android.view.View";
constexpr std::string_view InsetsControllerClass = "android.view.WindowInsetsController";
constexpr std::string_view InsetsTypeClass = "android.view.WindowInsets$Type";
constexpr std::string_view VibratorClass = "android.os.Vibrator";
constexpr std::string_view VibrationEffectClass = "android.os.VibrationEffect";

// Bits, so the two can be joined in one hide call: 1 | 2 = 3 names both bars.
constexpr int StatusBars = 1;
constexpr int NavigationBars = 2;

JavaValue None() { return JavaValue(); }
JavaValue FrameworkPeer(JavaPeerPtr peer) { return JavaValue(std::in_place_type<JavaPeerPtr>, std::move(peer)); }
JavaValue FrameworkText(std::string text) { return JavaValue(std::in_place_type<std::string>, std::move(text)); }

std::shared_ptr<JavaTablePeer> Table(std::string_view className) {
  return std::make_shared<JavaTablePeer>(std::string(className));
}

[[noreturn]] void NoSuchMethod(std::string_view method, std::string_view className) {
  throw JavaError("java.lang.NoSuchMethodError: no method " + std::string(method) + " in " + std::string(className));
}

}  // namespace

struct Framework::State {
  AndroidConfig config;
  std::string obbDir;
  JavaPeerPtr activity;
  JavaPeerPtr window;
  JavaPeerPtr vibrator;
  JavaPeerPtr resolver;
  WindowState windowState;
  std::vector<Vibration> vibrations;
  int uiTasksRun = 0;
  // True while a task posted through runOnUiThread runs: views may only be touched there.
  bool onUiThread = false;

  // Tests the flag and not the thread's identity, so a call made straight from the main thread
  // raises too unless a posted task is running.
  void RequireUiThread(std::string_view call) const {
    if (!onUiThread) {
      throw JavaError("android.view.ViewRootImpl$CalledFromWrongThreadException: " + std::string(call) +
                      ": only the thread that created a view hierarchy can touch its views");
    }
  }
};

namespace {

// The state behind a peer's call; a peer that outlived its installation raises instead.
template <class S>
std::shared_ptr<S> Lock(const std::weak_ptr<S>& state) {
  // The returned pointer keeps the state alive until the caller's lambda ends, even if the
  // Framework is destroyed meanwhile.
  auto locked = state.lock();
  if (!locked) throw JavaError("java.lang.IllegalStateException: the activity is gone");
  return locked;
}

}  // namespace

Framework::Framework(const AndroidConfig& config) : state_(std::make_shared<State>()) {
  State& s = *state_;
  s.config = config;
  // A configured folder is used as it stands; an empty setting falls back to "obb" under the
  // persistent folder. The folder itself is made later, by getObbDir.
  s.obbDir = config.obbDir.empty() ? Files::Combine(App::PersistentFolder(), "obb") : config.obbDir;
  const std::weak_ptr<State> weak = state_;

  // The window, its decor view and its insets controller.
  auto view = Table(ViewClass);
  view->AddMethod("setSystemUiVisibility", [weak](const JavaArgs& args) {
    auto [flags] = args.As<int32_t>();
    auto state = Lock(weak);
    state->RequireUiThread("setSystemUiVisibility");
    state->windowState.systemUiVisibility = flags;
    ++state->windowState.calls;
    return None();
  });
  auto insets = Table(InsetsControllerClass);
  insets->AddMethod("hide", [weak](const JavaArgs& args) {
    auto [types] = args.As<int32_t>();
    auto state = Lock(weak);
    state->RequireUiThread("hide");
    // Bars add up over calls: hide(1) and then hide(2) leave 3. None of the methods set up here
    // clears a bit again.
    state->windowState.hiddenBars |= types;
    ++state->windowState.calls;
    return None();
  });
  insets->AddMethod("setSystemBarsBehavior", [weak](const JavaArgs& args) {
    auto [behavior] = args.As<int32_t>();
    auto state = Lock(weak);
    state->RequireUiThread("setSystemBarsBehavior");
    state->windowState.barsBehavior = behavior;
    ++state->windowState.calls;
    return None();
  });
  auto window = Table(WindowClass);
  window->AddMethod("getDecorView", [view](const JavaArgs& args) {
    args.As<>();
    return FrameworkPeer(view);
  });
  window->AddMethod("setDecorFitsSystemWindows", [weak](const JavaArgs& args) {
    auto [fits] = args.As<bool>();
    auto state = Lock(weak);
    // The check for the newer window interface comes before the thread check, so with it turned
    // off the caller gets NoSuchMethodError whether or not a posted task is running.
    if (!state->config.newerWindowApi) NoSuchMethod("setDecorFitsSystemWindows(boolean)", WindowClass);
    state->RequireUiThread("setDecorFitsSystemWindows");
    state->windowState.decorFitsSystemWindows = fits;
    ++state->windowState.calls;
    return None();
  });
  window->AddMethod("getInsetsController", [weak, insets](const JavaArgs& args) {
    args.As<>();
    auto state = Lock(weak);
    if (!state->config.newerWindowApi) NoSuchMethod("getInsetsController()", WindowClass);
    return FrameworkPeer(insets);
  });
  s.window = window;

  // The vibrator service and its effects.
  if (config.hasVibrator) {
    // Without a vibrator the state's pointer stays null, and getSystemService then answers with an
    // empty value.
    auto vibrator = Table(VibratorClass);
    vibrator->AddMethod("hasAmplitudeControl", [weak](const JavaArgs& args) {
      args.As<>();
      return JavaValue(std::in_place_type<bool>, Lock(weak)->config.amplitudeControl);
    });
    vibrator->AddMethod("vibrate", [weak](const JavaArgs& args) {
      auto state = Lock(weak);
      Vibration v;
      v.time = Time::RealTimeDouble();
      // The argument types pick the overload. A lone 64-bit number is the plain call: vibrate(40)
      // is stored as Plain with 40 ms and the default amplitude -1. Anything else has to be an
      // effect object.
      if (args.Fit<int64_t>()) {
        auto [ms] = args.As<int64_t>();
        v.kind = Vibration::Kind::Plain;
        v.milliseconds = ms;
      } else {
        auto [effect] = args.As<JavaPeerPtr>();
        auto* oneShot = dynamic_cast<JavaTablePeer*>(effect.get());
        // The cast yields null both for a null effect and for a peer of another kind, so one test
        // refuses both. The reads below dereference oneShot and so depend on NoSuchMethod not
        // returning.
        if (oneShot == nullptr || oneShot->ClassName() != VibrationEffectClass) args.NoSuchMethod();
        v.kind = Vibration::Kind::Effect;
        // Field names and number types have to match what createOneShot in Register puts in:
        // std::get throws when the stored type differs.
        v.milliseconds = std::get<int64_t>(oneShot->Read("milliseconds"));
        v.amplitude = std::get<int32_t>(oneShot->Read("amplitude"));
      }
      state->vibrations.push_back(v);
      return None();
    });
    vibrator->AddMethod("cancel", [weak](const JavaArgs& args) {
      args.As<>();
      auto state = Lock(weak);
      state->vibrations.push_back({Vibration::Kind::Cancel, Time::RealTimeDouble(), 0, -1});
      return None();
    });
    s.vibrator = vibrator;
  }

  s.resolver = Documents::MakeResolver();

  // The activity.
  auto activity = Table(ActivityClass);
  activity->AddMethod("getObbDir", [weak](const JavaArgs& args) {
    args.As<>();
    auto state = Lock(weak);
    // As on the device the folder is made when asked for; a folder that cannot be made is
    // still named.
    (void)Files::CreateFolder(state->obbDir);
    auto file = Table(FileClass);
    // Copied, so a File object already handed out keeps giving its path after the state is gone.
    const std::string path = state->obbDir;
    file->AddMethod("getAbsolutePath", [path](const JavaArgs& a) {
      a.As<>();
      return FrameworkText(path);
    });
    return FrameworkPeer(file);
  });
  activity->AddMethod("getPackageManager", [weak](const JavaArgs& args) {
    args.As<>();
    auto manager = Table(PackageManagerClass);
    manager->AddMethod("getPackageInfo", [weak](const JavaArgs& a) {
      auto [name, flags] = a.As<std::string, int32_t>();
      (void)flags;
      auto state = Lock(weak);
      // Only the application's own package is known; any other name raises, as for a package that
      // is not installed.
      if (name != App::Identifier()) {
        throw JavaError("android.content.pm.PackageManager$NameNotFoundException: " + name);
      }
      auto info = Table(PackageInfoClass);
      // The code, name and version are copied into the object here, so it is a snapshot that needs
      // no state when its fields are read later.
      const int code = state->config.versionCode;
      info->AddField("versionCode", [code] { return JavaValue(std::in_place_type<int32_t>, code); });
      info->AddField("packageName", [packageName = name] { return FrameworkText(packageName); });
      const std::string version = App::Version();
      info->AddField("versionName", [version] { return FrameworkText(version); });
      return FrameworkPeer(info);
    });
    return FrameworkPeer(manager);
  });
  activity->AddMethod("runOnUiThread", [weak](const JavaArgs& args) {
    auto [runnable] = args.As<JavaRunnable>();
    if (!runnable.run) throw JavaError("java.lang.NullPointerException: runOnUiThread(null)");
    // Called only for its exception: a caller whose activity is gone hears of it now, before
    // anything is queued.
    Lock(weak);
    JavaBridge::RunOnUiThread([weak, run = std::move(runnable.run)] {
      // The queued task holds the state weakly, so one still waiting when the Framework is
      // destroyed ends here without running or raising.
      auto state = weak.lock();
      if (!state) return;
      ++state->uiTasksRun;
      state->onUiThread = true;
      // Clears the flag on leaving the scope, also when run() throws; otherwise later calls from
      // outside a task would pass RequireUiThread.
      struct Reset {
        std::weak_ptr<State> weak;
        ~Reset() {
          if (auto s = weak.lock()) s->onUiThread = false;
        }
      } reset{weak};
      run();
    });
    return None();
  });
  activity->AddMethod("getWindow", [weak](const JavaArgs& args) {
    args.As<>();
    return FrameworkPeer(Lock(weak)->window);
  });
  activity->AddMethod("getSystemService", [weak](const JavaArgs& args) {
    auto [name] = args.As<std::string>();
    auto state = Lock(weak);
    if (name == "vibrator" && state->vibrator) return FrameworkPeer(state->vibrator);
    return None();
  });
  activity->AddMethod("getContentResolver", [weak](const JavaArgs& args) {
    args.As<>();
    return FrameworkPeer(Lock(weak)->resolver);
  });
  s.activity = activity;
}

Framework::~Framework() = default;

void Framework::Register() {
  const std::weak_ptr<State> weak = state_;
  auto player = Table(PlayerClass);
  player->AddField("currentActivity", [weak] { return FrameworkPeer(Lock(weak)->activity); });
  JavaBridge::RegisterClass(player);

  auto insetsType = Table(InsetsTypeClass);
  insetsType->AddMethod("statusBars", [](const JavaArgs& args) {
    args.As<>();
    return JavaValue(std::in_place_type<int32_t>, StatusBars);
  });
  insetsType->AddMethod("navigationBars", [](const JavaArgs& args) {
    args.As<>();
    return JavaValue(std::in_place_type<int32_t>, NavigationBars);
  });
  JavaBridge::RegisterClass(insetsType);

  auto effects = Table(VibrationEffectClass);
  effects->AddMethod("createOneShot", [](const JavaArgs& args) {
    auto [ms, amplitude] = args.As<int64_t, int32_t>();
    // Both limits are checked before the effect is built: (50, 255) passes, while (0, 255) and
    // (50, 0) raise.
    if (ms <= 0) throw JavaError("java.lang.IllegalArgumentException: timing must be positive");
    if (amplitude < 1 || amplitude > 255) {
      throw JavaError("java.lang.IllegalArgumentException: amplitude must be between 1 and 255");
    }
    auto effect = Table(VibrationEffectClass);
    effect->AddField("milliseconds", [length = ms] { return JavaValue(std::in_place_type<int64_t>, length); });
    effect->AddField("amplitude", [strength = amplitude] { return JavaValue(std::in_place_type<int32_t>, strength); });
    return FrameworkPeer(effect);
  });
  JavaBridge::RegisterClass(effects);

  Documents::Register();
}

// Lists the classes Register publishes, including those of Documents; a class added there needs an
// entry here to stay in step.
std::vector<std::string> Framework::ClassNames() const {
  std::vector<std::string> names = {std::string(PlayerClass), std::string(InsetsTypeClass),
                                    std::string(VibrationEffectClass)};
  for (std::string& name : Documents::ClassNames()) names.push_back(std::move(name));
  return names;
}

// The accessors below that return references point into the state, so these are valid while this
// Framework lives. A reference to an element of Vibrations() is lost when a later vibrate or
// cancel makes the vector reallocate.
const JavaPeerPtr& Framework::Activity() const { return state_->activity; }
const std::string& Framework::ObbDir() const { return state_->obbDir; }
const WindowState& Framework::Window() const { return state_->windowState; }
const std::vector<Vibration>& Framework::Vibrations() const { return state_->vibrations; }
int Framework::UiTasksRun() const { return state_->uiTasksRun; }

}  // namespace engine::android
