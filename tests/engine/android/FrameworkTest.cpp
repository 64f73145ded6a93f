/*
 * Exercises the simulated Android framework by the chains of calls a Java caller would make: from
 * the activity to its folders, package info, window and vibrator. What the calls did is then read
 * from the recorded state in Device. Settings take effect at an install, so a test that changes
 * config calls Reinstall and fetches its objects anew. Work for the UI thread is posted and runs
 * in a later frame.
 */
#include "engine/android/Framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "tests/engine/android/AndroidTest.h"

namespace {

using engine::JavaBridge;
using engine::JavaClass;
using engine::JavaError;
using engine::JavaObject;
using engine::JavaRunnable;
using engine::android::Vibration;

class FrameworkTest : public androidtest::AndroidTest {
 protected:
  // The activity, fetched the way the port does and released again by the caller.
  JavaObject Activity() {
    // This class handle is released on return, so the caller has just the activity to look after.
    JavaClass player(JavaBridge::PlayerClassName);
    return player.GetStatic<JavaObject>("currentActivity");
  }
  template <class F>
  static std::string ErrorOf(F&& call) {
    try {
      call();
    } catch (const JavaError& e) {
      return e.what();
    }
    return "<none>";
  }
};

TEST_F(FrameworkTest, TheActivityNamesItsFoldersAndVersion) {
  {
    // The inner scope releases these handles before the configuration is changed and installed
    // again below.
    JavaObject activity = Activity();
    ASSERT_FALSE(activity.IsNull());
    JavaObject dir = activity.Call<JavaObject>("getObbDir");
    const std::string path = dir.Call<std::string>("getAbsolutePath");
    EXPECT_EQ(path, PersistentFolder() + "/obb");
    EXPECT_TRUE(engine::Files::FolderExists(path)) << "made when asked for, as on the device";

    JavaObject manager = activity.Call<JavaObject>("getPackageManager");
    JavaObject info = manager.Call<JavaObject>("getPackageInfo", engine::App::Identifier(), 0);
    EXPECT_EQ(info.Get<int32_t>("versionCode"), config.versionCode);
    // Package info is given for the app's own identifier; another name throws instead of returning
    // null.
    EXPECT_THROW((void)manager.Call<JavaObject>("getPackageInfo", "other.app", 0), JavaError);
  }
  config.obbDir = Path("elsewhere/obb");
  config.versionCode = 31;
  Reinstall();
  JavaObject activity = Activity();
  JavaObject dir = activity.Call<JavaObject>("getObbDir");
  EXPECT_EQ(dir.Call<std::string>("getAbsolutePath"), Path("elsewhere/obb"));
  JavaObject manager = activity.Call<JavaObject>("getPackageManager");
  EXPECT_EQ(manager.Call<JavaObject>("getPackageInfo", engine::App::Identifier(), 0).Get<int32_t>("versionCode"), 31);
}

// The bar hiding of the set-up screen, on the UI thread.
void HideBars(const JavaObject& activity) {
  JavaObject window = activity.Call<JavaObject>("getWindow");
  JavaObject decor = window.Call<JavaObject>("getDecorView");
  // Set before the try block, so it stays in force when the newer calls turn out to be missing.
  decor.Call("setSystemUiVisibility", 5894);
  // On the older interface the first call in here throws and the rest are skipped. That is an
  // expected outcome, so the error ends here.
  try {
    window.Call("setDecorFitsSystemWindows", false);
    JavaObject insets = window.Call<JavaObject>("getInsetsController");
    JavaClass types("android.view.WindowInsets$Type");
    // The two bar masks are joined into one call, which the newer case reads back as hiddenBars 3.
    insets.Call("hide", types.CallStatic<int32_t>("statusBars") | types.CallStatic<int32_t>("navigationBars"));
    insets.Call("setSystemBarsBehavior", 2);
  } catch (const JavaError&) {
  }
}

TEST_F(FrameworkTest, SystemBarsAreHiddenFromTheUiThreadOnly) {
  struct Case {
    bool newerApi;
    bool decorFits;
    int hiddenBars;
    int behavior;
  };
  // In the older case true, 0 and 1 are the values of a window that none of the newer calls has
  // touched.
  for (const Case& c : {Case{true, false, 3, 2}, Case{false, true, 0, 1}}) {
    SCOPED_TRACE(c.newerApi ? "newer Android" : "older Android");
    config.newerWindowApi = c.newerApi;
    Reinstall();
    JavaObject activity = Activity();
    JavaObject window = activity.Call<JavaObject>("getWindow");
    // The test's own thread is not the UI thread, so the direct call has to fail with the
    // exception's full class name and message.
    EXPECT_EQ(ErrorOf([&] { window.Call<JavaObject>("getDecorView").Call("setSystemUiVisibility", 5894); }),
              "android.view.ViewRootImpl$CalledFromWrongThreadException: setSystemUiVisibility: only the thread "
              "that created a view hierarchy can touch its views");

    // The task gets a pointer and not a second handle. The activity must therefore outlive the
    // task, which it does: Frames below runs it within this round.
    const JavaObject* held = &activity;
    activity.Call("runOnUiThread", JavaRunnable{[held] { HideBars(*held); }});
    // Zero also shows that the rejected call above left no trace in the window.
    EXPECT_EQ(engine::android::Device().Window().calls, 0) << "posted, not run";
    Frames(1);
    // One in both rounds, because the device state starts afresh with Reinstall.
    EXPECT_EQ(engine::android::Device().UiTasksRun(), 1);
    const auto& state = engine::android::Device().Window();
    EXPECT_EQ(state.systemUiVisibility, 5894);
    EXPECT_EQ(state.decorFitsSystemWindows, c.decorFits);
    EXPECT_EQ(state.hiddenBars, c.hiddenBars);
    EXPECT_EQ(state.barsBehavior, c.behavior);
  }
}

TEST_F(FrameworkTest, TheVibratorRecordsItsCallsAgainstTheClock) {
  JavaObject activity = Activity();
  JavaObject vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
  ASSERT_FALSE(vibrator.IsNull());
  EXPECT_TRUE(activity.Call<JavaObject>("getSystemService", "sensor").IsNull());
  EXPECT_TRUE(vibrator.Call<bool>("hasAmplitudeControl"));
  JavaClass effects("android.os.VibrationEffect");

  struct Case {
    int64_t ms;
    int amplitude;
    bool ok;
  };
  // Amplitudes from 1 to 255 are accepted, both ends included, and a length of 0 ms is not. A
  // refused case adds nothing to the expected list, so it must not show up in the record either.
  const std::vector<Case> cases = {{180, 1, true},   {180, 255, true}, {180, 0, false},
                                   {180, 256, false}, {180, -1, false}, {0, 100, false}};
  std::vector<Vibration> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ms) + " ms at " + std::to_string(c.amplitude));
    // Moves the clock on, so that the recorded calls can be told apart by their times.
    Frames(1);
    if (!c.ok) {
      EXPECT_THROW((void)effects.CallStatic<JavaObject>("createOneShot", c.ms, c.amplitude), JavaError);
      continue;
    }
    JavaObject effect = effects.CallStatic<JavaObject>("createOneShot", c.ms, c.amplitude);
    vibrator.Call("vibrate", effect);
    // No frame runs between the call and this line, so the clock still reads what the vibrator
    // recorded.
    expected.push_back({Vibration::Kind::Effect, engine::Time::RealTimeDouble(), c.ms, c.amplitude});
  }
  Frames(1);
  // The wide type matters: Java's plain vibrate takes a long.
  vibrator.Call("vibrate", int64_t(220));
  // Minus 1 stands for no amplitude given, here and for the cancel below.
  expected.push_back({Vibration::Kind::Plain, engine::Time::RealTimeDouble(), 220, -1});
  Frames(1);
  vibrator.Call("cancel");
  expected.push_back({Vibration::Kind::Cancel, engine::Time::RealTimeDouble(), 0, -1});

  const auto& got = engine::android::Device().Vibrations();
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].kind, expected[i].kind);
    EXPECT_DOUBLE_EQ(got[i].time, expected[i].time);
    EXPECT_EQ(got[i].milliseconds, expected[i].milliseconds);
    EXPECT_EQ(got[i].amplitude, expected[i].amplitude);
  }
  // If the clock stood still the comparisons above would all hold as well; this rules that out.
  EXPECT_LT(got.front().time, got.back().time);

  vibrator.Dispose();
  activity.Dispose();
  config.hasVibrator = false;
  Reinstall();
  // The service lookup gives null when there is no vibrator, the same answer as for a service name
  // it does not know.
  JavaObject bare = Activity();
  EXPECT_TRUE(bare.Call<JavaObject>("getSystemService", "vibrator").IsNull());
}

}  // namespace
