#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Memory.h"
#include "foundation/IOnGUI.h"

class SceneLoad;
class VibrationEmission;
namespace engine {
class UiDocument;
struct UiDocumentElement;
}  // namespace engine

// The developer overlay: a retained document of labels (frame rate, memory, resolution,
// scenes, collector mode, render counters) and immediate-mode lines along the bottom of the
// screen (recent scene-load timings, the room's saturation and map zone on the left, recent
// controller vibrations on the right). One object kept across scene loads, made by Init;
// nothing in the game makes it by itself.
class PerformanceHud final : public engine::Component, public IOnGUI {
 public:
  enum class DisplayStates : int { Hidden = 0, Minimal = 1, Full = 2 };

  struct LoadReport {
    engine::Color Color = engine::Color::White();
    std::string Content;
  };

  // One immediate-mode line: its text and colour.
  struct HudLine {
    std::string text;
    engine::Color color = engine::Color::White();
  };

  // Lists the vibrations the current mixer plays, each kept for DISPLAY_TIME seconds of game
  // time after it stopped.
  class VibrationHudDrawer {
   public:
    static constexpr float DISPLAY_TIME = 5.0f;

    struct VibrationTracker {
      std::shared_ptr<VibrationEmission> emission;
      float timer = DISPLAY_TIME;
    };

    explicit VibrationHudDrawer(PerformanceHud* owner) : performanceHud(owner) {}

    void Update(float deltaTime);
    void Draw();
    const std::vector<VibrationTracker>& Trackers() const { return trackers; }

   private:
    PerformanceHud* performanceHud;  // the owner, which holds this drawer by value
    std::unordered_set<std::shared_ptr<VibrationEmission>> activeEmissions;
    std::vector<VibrationTracker> trackers;
    HudLine vibrationsContent;
  };

  static constexpr int LINE_HEIGHT = 24;
  static constexpr int SCREEN_EDGE_PADDING = 5;

  static inline engine::Ref<PerformanceHud> Shared;
  static inline bool _showVibrations = false;

  // Makes the overlay (hidden) unless one exists.
  static void Init();
  // A new overlay in place of the current one.
  static void ReInit();

  DisplayStates DisplayState() const { return displayState; }
  void DisplayState(DisplayStates value);
  static bool ShowVibration() { return _showVibrations; }
  static void ShowVibration(bool value);
  bool IsHeapGroupEnabled() const { return isHeapGroupEnabled; }
  void IsHeapGroupEnabled(bool value);
  bool EnableProfileRecording() const { return isProfileRecordingEnabled; }
  void EnableProfileRecording(bool value);

  void UpdateAll();
  void UpdateMemory();
  void UpdateResolution();
  void UpdateScene();
  void UpdateGCMode(engine::CollectorMode mode);

  // Overlay scale applied: whole pixels, halves to even.
  static int LineHeight();
  static float Padding();

  int GUIDepth() const override { return 1; }
  void DrawGUI() override;

  // What the overlay holds, for the developer tools that read it.
  const std::vector<std::shared_ptr<LoadReport>>& LoadReports() const { return loadReports; }
  engine::Color FramesColor() const { return framesColor; }
  int FramesLastSecond() const { return framesLastSecond; }
  bool IsDrawing() const { return isDrawing; }
  engine::UiDocument* Document() const;
  const VibrationHudDrawer& Vibrations() const { return vibrationHudDrawer; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  static constexpr int MaxLoadReports = 2;

  void RefreshDrawing();
  void SetDrawing(bool drawing);
  void BuildDocument();
  void ClearDocument();
  void OnSceneTransitionBegan(SceneLoad& load);
  static void RewriteReport(LoadReport& report, const SceneLoad& load);
  void DrawLeftLine(const HudLine& line);
  void DrawLeftLine(const std::string& text, engine::Color color);
  void DrawRightLine(const std::string& text, engine::Color color);
  void DrawLine(float x, float y, float width, const std::string& text, engine::Color color);
  int64_t RecorderValue(const std::optional<std::string>& recorder) const;

  int frameCounter = 0;
  int lastSecond = 0;
  int framesLastSecond = 0;
  engine::Color framesColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Ref<engine::UiDocument> document;
  engine::UiDocumentElement* sceneLabel = nullptr;
  engine::UiDocumentElement* cpuMemLabel = nullptr;
  engine::UiDocumentElement* resolutionLabel = nullptr;
  engine::UiDocumentElement* fpsLabel = nullptr;
  engine::UiDocumentElement* profileLabel = nullptr;
  engine::UiDocumentElement* heapGroup = nullptr;
  engine::UiDocumentElement* gcLabel = nullptr;
  engine::UiDocumentElement* heapLabel = nullptr;
  int previousFpsValue = -1;
  std::unordered_map<int, std::string> fpsStringValues;
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;
  int lastScreenWidthScaled = 0;
  int lastScreenHeightScaled = 0;
  std::string sceneInfoBuilder;
  HudLine memoryContent{"N/A", engine::Color::White()};
  std::optional<engine::CollectorMode> lastGcMode;
  // Shared with the handlers of the load each one reports on: a report pushed out of the list
  // may still be rewritten by its load, harmlessly.
  std::vector<std::shared_ptr<LoadReport>> loadReports;
  bool isProfileRecordingEnabled = false;
  // The render counters being recorded, by name.
  std::optional<std::string> setPassCallsRecorder;
  std::optional<std::string> trianglesRecorder;
  bool isDrawing = false;
  VibrationHudDrawer vibrationHudDrawer{this};
  int rightLineIndex = 1;
  int leftLineIndex = 0;
  DisplayStates displayState = DisplayStates::Hidden;
  bool isHeapGroupEnabled = true;

  int transitionToken_ = 0;
  int gcModeToken_ = 0;
  int loadedToken_ = 0;
  int unloadedToken_ = 0;
  int activeChangedToken_ = 0;
  bool subscribed_ = false;
};
