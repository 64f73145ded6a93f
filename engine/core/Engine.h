#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ManualClock;

struct EngineConfig {
  std::string dataFolder = "data/sample";
  std::string persistentFolder;  // empty: a folder of the run's choosing
  std::string streamingFolder;   // empty: <dataFolder>/streaming
  bool manualClock = true;       // false: measured time (the app's real-time mode)
  double frameDelta = 0.02;      // the manual clock's step
  double fixedDelta = 0.02;      // the physics step
  uint32_t seed = 0;
  int platformId = -1;           // -1: the desktop player
  std::vector<std::string> commandLine;
  bool logToStderr = true;
};

// Points of the frame where other engine modules do their work (physics simulation, input,
// animators and tweens, the camera pass, native plug-in events, scene loads).
enum class FramePoint {
  PhysicsSimulation,  // inside each physics step, after the OnPhysicsStep calls
  InputUpdate,
  AfterFrameCalls,    // after the OnFrame calls
  CameraPass,
  PluginEvents,
  SceneLoads,
};

// An engine module's set-up and tear-down, run by Engine::Init and Engine::Shutdown in
// ascending `order` (ties in registration order). Modules register before main.
struct EngineModule {
  std::string name;
  int order = 0;
  std::function<void()> init;
  std::function<void()> shutdown;
};

// The frame driver. One frame runs, in order: physics steps (pending starts, OnPhysicsStep,
// simulation and contact notices, routines waiting for the step); input; pending starts,
// OnFrame, animators and tweens; routines and delayed calls; OnLateFrame; the camera pass;
// the GUI passes; end-of-frame routines; plug-in events; deferred destroys; scene loads.
// Objects activated during a frame start at the next frame.
class Engine {
 public:
  static void Init(EngineConfig config = {});
  static void Shutdown();
  static bool IsInitialised();
  static const EngineConfig& Config();

  static void Frame();
  static void RunFrames(int count);
  // Runs frames until quit is requested or `maxFrames` have run; returns the frames run.
  static int RunUntilQuit(int maxFrames);

  // Null while the measured clock drives the engine.
  static ManualClock* Manual();

  // Quit at the end of the current frame, after OnAppQuit.
  static void RequestQuit();
  static bool QuitRequested();
  static bool HasQuit();

  // Lifecycle notices that come from outside the frame: the platform's focus and pause
  // changes (App::SetFocused, App::SetPaused) and the save path (Prefs::Save) raise them.
  // Each goes at once to every created component of the loaded scenes and the persistent
  // set, in world-query order; a throwing step is logged and the rest still hear it.
  static void RaiseAppFocus(bool focused);
  static void RaiseAppPause(bool paused);
  static void RaiseBeforeSave();

  static int AddHook(FramePoint point, int order, std::function<void()> hook);
  static void RemoveHook(int token);
  // The GUI driver runs the GUI passes of a frame by calling `pass` once per pass; the
  // default runs two (layout and repaint).
  using GuiDriver = std::function<void(const std::function<void()>& pass)>;
  static void SetGuiDriver(GuiDriver driver);

  // Every phase calls components by (execution order, creation sequence). The table is kept
  // across Init and Shutdown; a type's order applies to components created afterwards.
  static void SetExecutionOrder(std::string typeName, int order);
  static int ExecutionOrderOf(std::string_view typeName);
  static void ClearExecutionOrders();

  static void RegisterModule(EngineModule module);
};

}  // namespace engine
