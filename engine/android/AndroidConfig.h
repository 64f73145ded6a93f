#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Executor;
}

namespace engine::android {

// What the desktop stand-ins answer. The defaults suit tests, apart from the build settings;
// the app asks for the desktop picker, its own worker threads and a real relaunch.
struct AndroidConfig {
  // The build settings EMBERWAKE_VERSION_CODE and EMBERWAKE_APK_OBB_GUID.
  AndroidConfig();

  // Runs the blocking work (picks, patching, copying). Null: two worker threads of the
  // stand-ins' own. A test passes a ManualExecutor and runs it when the work should happen.
  Executor* executor = nullptr;

  // The activity's expansion-file folder; empty: <persistent folder>/obb.
  std::string obbDir;
  // The package manager's version code of this app.
  int versionCode = 1;
  // The build identity this app expects of its expansion file; "" when it cannot tell.
  std::string apkObbGuid;

  // False: the window calls of newer Android versions (setDecorFitsSystemWindows,
  // getInsetsController) do not exist.
  bool newerWindowApi = true;
  bool hasVibrator = true;
  bool amplitudeControl = true;

  // True: a folder or file dialog of `pickerProgram`, started with an argument vector, answers
  // the pickers. False: answers come from VOPicker::QueueAnswer.
  bool desktopPicker = false;
  std::string pickerProgram = "zenity";
  // The VCDIFF decoder; hasApplier is false when it is not found or `applierPresent` is false.
  std::string applierProgram = "xdelta3";
  bool applierPresent = true;
  // restartApp replaces the process with this argument vector; empty: it is only recorded.
  std::vector<std::string> restartCommand;
  // Called on the main thread just before the process is replaced (the app keeps its run's
  // account for the relaunched process).
  std::function<void()> beforeRestart;

  // VOAux: what start answers, whether a second display is attached.
  bool auxStarts = true;
  bool hasSecondary = false;
  // VOController: what start answers.
  bool controllerStarts = true;

  // The "vogpu" plug-in: false leaves it unregistered; a name leaves that export out.
  bool gpuPlugin = true;
  std::string gpuMissingExport;
  // True: frames are composed only while the software compositor is on, the only time the
  // textures receive pixels (the app, which composites only the frames it writes).
  bool gpuComposesWithCompositor = false;
};

}  // namespace engine::android
