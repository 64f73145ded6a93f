#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaObject.h"
#include "engine/platform/JavaValue.h"

namespace engine {

// The bridge to the Java side. On this system the Java classes are the stand-ins of
// engine/android, registered by android::Install; off simulated Android no class is found.
// Handles (JavaClass, JavaObject) are counted while live, so a flow that releases everything
// it took leaves LiveHandles where it found it.
class JavaBridge final {
 public:
  JavaBridge() = delete;

  // The engine's Android player class; its static field "currentActivity" is the activity.
  static constexpr std::string_view PlayerClassName = "org.emberwake.engine.Player";

  // Serves the class named by the peer's class name; replaces one of the same name.
  static void RegisterClass(JavaPeerPtr classPeer);
  static void UnregisterClass(std::string_view name);
  static void UnregisterAllClasses();
  // Null when nothing serves the name.
  static JavaPeerPtr FindClass(std::string_view name);

  static int LiveHandles();
  // Class names of the live handles, oldest first: what a test prints when the count is off.
  static std::vector<std::string> LiveHandleClasses();

  // Runs `task` on the main thread at the next frame (the Android UI thread's stand-in). Any
  // thread; a throwing task is logged with its text and the next one runs.
  static void RunOnUiThread(std::function<void()> task);
  static int PendingUiTasks();
  // The frame hook: runs the tasks posted before the current frame.
  static void RunUiTasks();

  // Test hook: calls of `member` on `className` (a static method, a static or instance field,
  // an instance method of an object of that class) raise JavaError(message); an empty member
  // fails constructing the class. `times` below 0 fails every call, else that many.
  static void ScriptFailure(std::string className, std::string member, std::string message, int times = -1);
  static void ClearScriptedFailures();

  // Classes, pending tasks and scripted failures dropped; live handles stay counted.
  static void ResetForTests();
};

}  // namespace engine
