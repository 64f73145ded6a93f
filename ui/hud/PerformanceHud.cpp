/*
 * Runs a debug overlay with two outputs: a UI document with text labels, and lines drawn directly
 * by DrawGUI. Leaving the Hidden state loads the document's layout and fetches its labels; going
 * back clears the layout, the label pointers and the cached values. While the overlay is shown,
 * OnFrame counts frames and refreshes memory, resolution and frame rate when the real-time second
 * changes, whereas events drive the scene names, the collector mode and the load reports. The
 * vibration list has a switch of its own and is drawn even in the Hidden state.
 */
#include "ui/hud/PerformanceHud.h"

#include <cmath>
#include <string_view>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiDocument.h"
#include "engine/ui/UiDocumentLayout.h"
#include "engine/ui/UiPanelSettings.h"
#include "flow/GameManager.h"
#include "flow/SceneLoad.h"
#include "flow/SceneManager.h"
#include "foundation/BuildBot/BuildMetadata.h"
#include "foundation/CheatManager.h"
#include "foundation/GCManager.h"
#include "foundation/GUIDrawer.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManager.h"
#include "input/Vibration/VibrationMixer.h"
#include "presentation/CameraRenderScaled.h"

REFLECT_ENUM(PerformanceHud::DisplayStates, "PerformanceHud.DisplayStates") {
  REFLECT_ENUM_VALUE(Hidden);
  REFLECT_ENUM_VALUE(Minimal);
  REFLECT_ENUM_VALUE(Full);
}

REFLECT_TYPE(PerformanceHud, engine::Component) {
  REFLECT_STATIC_FIELD(Shared);
  REFLECT_METHOD(Init);
  REFLECT_METHOD(ReInit);
  REFLECT_METHOD(UpdateAll);
  REFLECT_METHOD(UpdateMemory);
  REFLECT_METHOD(UpdateResolution);
  REFLECT_METHOD(UpdateScene);
}

namespace {

constexpr std::string_view SetPassCallsCounter = "SetPass Calls Count";
constexpr std::string_view TrianglesCounter = "Triangles Count";
constexpr std::string_view GreyTagOpen = "<color=#808080>";
constexpr std::string_view GreyTagClose = "</color>";

const engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};

constexpr std::string_view PhaseName(SceneLoad::Phases phase) {
  switch (phase) {
    case SceneLoad::Phases::FetchBlocked: return "FetchBlocked";
    case SceneLoad::Phases::Fetch: return "Fetch";
    case SceneLoad::Phases::ActivationBlocked: return "ActivationBlocked";
    case SceneLoad::Phases::Activation: return "Activation";
    case SceneLoad::Phases::UnloadUnusedAssets: return "UnloadUnusedAssets";
    case SceneLoad::Phases::GarbageCollect: return "GarbageCollect";
    case SceneLoad::Phases::StartCall: return "StartCall";
    case SceneLoad::Phases::LoadBoss: return "LoadBoss";
  }
  // Reached only by a value outside the listed phases, which gets an empty name.
  return "";
}

// Integer division drops the fraction: 1572864 bytes, one and a half mebibytes, gives 1.
int64_t Mebibytes(int64_t bytes) { return bytes / 1024 / 1024; }

int WholeSecondsOfRealTime() { return static_cast<int>(std::floor(engine::Time::RealTimeDouble())); }

// The overlay and the vibration switch belong to one engine run.
const bool performanceHudRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"PerformanceHud", 0, nullptr, [] {
                                                        PerformanceHud::Shared.Reset();
                                                        PerformanceHud::_showVibrations = false;
                                                      }});
  return true;
}();

}  // namespace

// ---- Making and keeping the overlay ----

void PerformanceHud::Init() {
  // A live overlay makes this a no-op, so repeated calls keep a single one.
  if (Shared) return;
  engine::SceneObject& object = engine::SceneObject::Create("PerformanceHud");
  PerformanceHud& hud = object.AddComponent<PerformanceHud>();
  Shared = engine::Ref<PerformanceHud>(&hud);
  hud.DisplayState(DisplayStates::Hidden);
  object.KeepAcrossLoads();
}

void PerformanceHud::ReInit() {
  if (PerformanceHud* current = Shared.Get()) {
    engine::Destroy(current->Object());
    // The old object lives until the end of the frame; the new overlay must not wait for it.
    Shared.Reset();
  }
  // Init returns early while Shared is set, so it has to come after the reset above.
  Init();
}

void PerformanceHud::OnCreate() {
  // Grey stands for a rate not yet measured; OnFrame replaces it when it closes its first count.
  framesColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  fpsStringValues.reserve(60);
  // Taking the current second as the baseline keeps the first frame from looking like a change of
  // second.
  lastSecond = WholeSecondsOfRealTime();
}

void PerformanceHud::OnEnable() {
  // The tokens are kept because OnDisable needs them to remove exactly these handlers.
  transitionToken_ = GameManager::SceneTransitionBegan.Add(*this, [this](SceneLoad& load) { OnSceneTransitionBegan(load); });
  gcModeToken_ = engine::Memory::ModeChanged().Add(*this, [this](engine::CollectorMode mode) { UpdateGCMode(mode); });
  loadedToken_ = engine::Scenes::loaded.Add(*this, [this](engine::Scene&, engine::LoadMode) { UpdateScene(); });
  unloadedToken_ = engine::Scenes::unloaded.Add(*this, [this](engine::Scene&) { UpdateScene(); });
  activeChangedToken_ =
      engine::Scenes::ActiveChanged().Add(*this, [this](engine::Scene*, engine::Scene*) { UpdateScene(); });
  subscribed_ = true;
}

void PerformanceHud::OnDisable() {
  // Without a matching OnEnable the tokens name no handlers, so there is nothing to remove.
  if (!subscribed_) return;
  GameManager::SceneTransitionBegan.Remove(transitionToken_);
  engine::Memory::ModeChanged().Remove(gcModeToken_);
  engine::Scenes::loaded.Remove(loadedToken_);
  engine::Scenes::unloaded.Remove(unloadedToken_);
  engine::Scenes::ActiveChanged().Remove(activeChangedToken_);
  subscribed_ = false;
}

void PerformanceHud::OnDestroy() {
  // GUIDrawer was given this object's raw pointer, so it must be taken out before the object is
  // gone.
  SetDrawing(false);
  // After ReInit, Shared already names the new overlay when the old one is destroyed; the test
  // keeps the old one from clearing it.
  if (Shared.Get() == this) Shared.Reset();
}

engine::UiDocument* PerformanceHud::Document() const { return document.Get(); }

// ---- States ----

void PerformanceHud::DisplayState(DisplayStates value) {
  if (value == displayState) return;
  const DisplayStates previous = displayState;
  displayState = value;
  // Only moves into or out of Hidden touch the document. Going from Minimal to Full keeps the
  // layout and changes just what DrawGUI adds.
  if (previous == DisplayStates::Hidden) {
    BuildDocument();
  } else if (value == DisplayStates::Hidden) {
    ClearDocument();
  }
  RefreshDrawing();
}

void PerformanceHud::ShowVibration(bool value) {
  if (value == _showVibrations) return;
  _showVibrations = value;
  if (PerformanceHud* hud = Shared.Get()) hud->RefreshDrawing();
}

void PerformanceHud::IsHeapGroupEnabled(bool value) {
  isHeapGroupEnabled = value;
  // With no document the choice is only stored, and BuildDocument applies it once the group has
  // been fetched.
  if (document && heapGroup != nullptr) heapGroup->visible = value;
}

void PerformanceHud::EnableProfileRecording(bool value) {
  if (value == isProfileRecordingEnabled) return;
  isProfileRecordingEnabled = value;
  if (value) {
    // A recorder here is just the name of a counter: RecorderValue looks the value up when asked
    // and gives 0 when no name is set.
    setPassCallsRecorder = std::string(SetPassCallsCounter);
    trianglesRecorder = std::string(TrianglesCounter);
  } else {
    setPassCallsRecorder.reset();
    trianglesRecorder.reset();
  }
  // Refreshes now, so the profile line appears or goes without waiting for the next second.
  UpdateResolution();
}

void PerformanceHud::RefreshDrawing() { SetDrawing(displayState != DisplayStates::Hidden || _showVibrations); }

void PerformanceHud::SetDrawing(bool drawing) {
  // Returning on no change keeps AddDrawer and RemoveDrawer strictly paired, so the overlay is not
  // registered twice.
  if (drawing == isDrawing) return;
  isDrawing = drawing;
  if (drawing) {
    GUIDrawer::AddDrawer(this);
  } else {
    GUIDrawer::RemoveDrawer(this);
  }
  if (engine::UiDocument* shown = document.Get()) shown->SetEnabled(drawing);
}

// ---- The document ----

void PerformanceHud::BuildDocument() {
  // The document component is made once and reused; ClearDocument only unloads its layout.
  if (!document) {
    engine::UiDocument& made = Object().AddComponent<engine::UiDocument>();
    made.CopyPanelSettings(engine::Assets::Resource<engine::UiPanelSettings>("DebugPanelSettings"));
    // Matters when the vibration list already has drawing on: SetDrawing then sees no change and
    // would not enable the new document. Otherwise it starts disabled and RefreshDrawing enables
    // it after the build.
    made.SetEnabled(isDrawing);
    document = engine::Ref<engine::UiDocument>(&made);
  }
  engine::UiDocument& shown = *document;
  shown.LoadLayout(engine::Assets::Resource<engine::UiDocumentLayout>("PerformanceHud"));

  if (engine::UiDocumentElement* revision = shown.Label("revisionLabel")) {
    const Tolvane::BuildBot::BuildMetadata* build = Tolvane::BuildBot::BuildMetadata::Embedded();
    revision->text = build != nullptr ? "r" + build->revision + " - " + build->machineName : "No Build Metadata";
  }
  // These pointers belong to the layout just loaded, so they are fetched again after each load and
  // set to null when the layout is cleared.
  sceneLabel = shown.Label("sceneLabel");
  cpuMemLabel = shown.Label("cpuMemLabel");
  resolutionLabel = shown.Label("resolutionLabel");
  fpsLabel = shown.Label("fpsLabel");
  profileLabel = shown.Label("profileLabel");
  gcLabel = shown.Label("gcLabel");
  heapLabel = shown.Label("heapLabel");
  heapGroup = shown.Element("heapGroup");
  IsHeapGroupEnabled(isHeapGroupEnabled);

  // The updates come last because they write through the pointers fetched above and skip any that
  // are null.
  UpdateGCMode(engine::Memory::Mode());
  UpdateMemory();
  UpdateResolution();
  UpdateScene();
}

void PerformanceHud::ClearDocument() {
  if (engine::UiDocument* shown = document.Get()) shown->LoadLayout(nullptr);
  sceneLabel = cpuMemLabel = resolutionLabel = fpsLabel = profileLabel = heapGroup = gcLabel = heapLabel = nullptr;
  // The cached values must go with the labels. If the screen size were kept, a rebuild at the same
  // size would see no change and leave the new resolution label unwritten. The value -1 cannot
  // equal a frame count, so even 0 is written.
  previousFpsValue = -1;
  fpsStringValues.clear();
  lastScreenWidth = lastScreenHeight = lastScreenWidthScaled = lastScreenHeightScaled = 0;
  sceneInfoBuilder.clear();
  lastGcMode.reset();
}

// ---- Labels ----

void PerformanceHud::UpdateAll() {
  UpdateMemory();
  UpdateResolution();
}

void PerformanceHud::UpdateMemory() {
  if (cpuMemLabel != nullptr) {
    cpuMemLabel->text = engine::Format("CPU Mem.: {0:n} / {1:n} / {2:n}", Mebibytes(GCManager::GetMemoryUsage()),
                                       Mebibytes(GCManager::GetMemoryTotal()), engine::Memory::SystemMemoryMb());
  }
  // The heap figures are gathered only while they can be seen; a group that has just been shown
  // gets fresh text at the next memory update.
  const bool heapShown = heapLabel != nullptr && heapLabel->visible && (heapGroup == nullptr || heapGroup->visible);
  if (heapShown) {
    heapLabel->text = engine::Format("Heap: {0:n} / {1:n} / {2:n}", Mebibytes(GCManager::GetManagedHeapUsage()),
                                     Mebibytes(GCManager::GetManagedHeapTotal()), GCManager::HeapUsageThreshold());
  }
}

int64_t PerformanceHud::RecorderValue(const std::optional<std::string>& recorder) const {
  return recorder ? engine::RenderStats::Counter(*recorder).value : 0;
}

void PerformanceHud::UpdateResolution() {
  if (profileLabel != nullptr) {
    // The counters are read afresh on each call, unlike the size and frame rate below, which are
    // written only on a change.
    profileLabel->text = engine::Format("- SetPass Calls: {0}, Triangles: {1}", RecorderValue(setPassCallsRecorder),
                                        RecorderValue(trianglesRecorder));
    profileLabel->visible = isProfileRecordingEnabled;
  }

  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  const int scaledWidth = CameraRenderScaled::Resolution_Width();
  const int scaledHeight = CameraRenderScaled::Resolution_Height();
  if (width != lastScreenWidth || height != lastScreenHeight || scaledWidth != lastScreenWidthScaled ||
      scaledHeight != lastScreenHeightScaled) {
    if (resolutionLabel != nullptr) {
      resolutionLabel->text = engine::Format("{0}x{1} [{2}x{3}]", width, height, scaledWidth, scaledHeight);
    }
    lastScreenWidth = width;
    lastScreenHeight = height;
    lastScreenWidthScaled = scaledWidth;
    lastScreenHeightScaled = scaledHeight;
    // The scale is set only with a size change, which includes the first call after a build
    // because the stored sizes are then 0.
    if (engine::UiDocument* shown = document.Get()) shown->SetScale(CheatManager::Multiplier());
  }

  if (framesLastSecond != previousFpsValue) {
    // Each distinct frame count is formatted once and then reused until the document is cleared.
    auto cached = fpsStringValues.find(framesLastSecond);
    if (cached == fpsStringValues.end()) {
      cached = fpsStringValues.emplace(framesLastSecond, engine::Format("{0}", framesLastSecond)).first;
    }
    if (fpsLabel != nullptr) {
      fpsLabel->text = cached->second;
      // After the first measurement the colour follows from the count alone, so an unchanged count
      // needs neither a new text nor a new colour.
      fpsLabel->color = framesColor;
    }
    previousFpsValue = framesLastSecond;
  }
}

void PerformanceHud::UpdateGCMode(engine::CollectorMode mode) {
  // An empty lastGcMode lets the first mode after a build through, whichever it is.
  if (gcLabel == nullptr || (lastGcMode && *lastGcMode == mode)) return;
  gcLabel->text = "GC: " + std::string(engine::Memory::ModeName(mode));
  lastGcMode = mode;
}

void PerformanceHud::UpdateScene() {
  if (sceneLabel == nullptr) return;
  sceneInfoBuilder.clear();
  const engine::Scene* active = &engine::Scenes::Active();
  for (int i = 0; i < engine::Scenes::Count(); ++i) {
    const engine::Scene* scene = engine::Scenes::At(i);
    if (scene == nullptr) continue;
    if (!sceneInfoBuilder.empty()) sceneInfoBuilder += " + ";
    // Scenes are listed in index order with the active one left plain: with A and B loaded and A
    // active, the label reads A + B with B in grey.
    if (scene == active) {
      sceneInfoBuilder += scene->Name();
    } else {
      sceneInfoBuilder.append(GreyTagOpen).append(scene->Name()).append(GreyTagClose);
    }
  }
  sceneLabel->text = sceneInfoBuilder;
}

// ---- Scene-load reports ----

void PerformanceHud::OnSceneTransitionBegan(SceneLoad& load) {
  // The report is shared between the list and the event handlers, so a handler can still write to
  // one that has been pushed off the list by newer loads.
  auto report = std::make_shared<LoadReport>();
  loadReports.push_back(report);
  while (static_cast<int>(loadReports.size()) > MaxLoadReports) loadReports.erase(loadReports.begin());
  RewriteReport(*report, load);
  // The handlers are stored in the load's own events. A strong pointer here would form a cycle and
  // keep the load alive.
  const std::weak_ptr<SceneLoad> weakLoad = load.weak_from_this();
  auto rewrite = [report, weakLoad] {
    if (const std::shared_ptr<SceneLoad> running = weakLoad.lock()) RewriteReport(*report, *running);
  };
  // Each milestone rewrites the whole report, so the line fills in as the load's phases get their
  // durations.
  for (engine::Event<>* event : {&load.FetchComplete, &load.ActivationComplete, &load.Complete, &load.StartCalled,
                                 &load.BossLoaded, &load.Finish}) {
    event->Add(*this, rewrite);
  }
}

void PerformanceHud::RewriteReport(LoadReport& report, const SceneLoad& load) {
  std::string content = load.TargetSceneName() + ":    ";
  float total = 0.0f;
  for (int i = 0; i < SceneLoad::PhaseCount; ++i) {
    const auto phase = static_cast<SceneLoad::Phases>(i);
    const std::optional<float> duration = load.GetDuration(phase);
    // Leaves out phases with no duration yet or one of practically zero; the negated comparison
    // also rejects NaN.
    if (!duration || !(*duration > engine::Math::Epsilon)) continue;
    total += *duration;
    content += std::string(PhaseName(phase)) + ": " + engine::FormatNumber(*duration, "0.00s") + "    ";
  }
  if (total > engine::Math::Epsilon) content += "Total: " + engine::FormatNumber(total, "0.00s");
  report.Content = std::move(content);
  // The limits are exclusive: 2.0 s and 1.2 s add up to 3.2 s and give yellow, and exactly 3.5 s
  // is still yellow.
  report.Color = total > 3.5f ? Red : total > 3.0f ? Yellow : engine::Color::White();
}

// ---- Each frame ----

void PerformanceHud::OnFrame() {
  // Vibrations are tracked whenever they are listed, the hidden state included: that state
  // draws nothing else.
  if (_showVibrations) vibrationHudDrawer.Update(engine::Time::Delta());
  if (displayState == DisplayStates::Hidden) return;

  ++frameCounter;
  const int second = WholeSecondsOfRealTime();
  // The frame that enters a new second is counted with the old one: with 59 counted at 10.99 s, a
  // frame at 11.01 s makes 60, and 60 is reported.
  if (second == lastSecond) return;
  lastSecond = second;
  framesLastSecond = frameCounter;
  frameCounter = 0;
  // Must be set before UpdateResolution, which copies it to the label. 58 and up is green, 50 to
  // 57 yellow, lower counts red.
  framesColor = framesLastSecond >= 58 ? Green : framesLastSecond >= 50 ? Yellow : Red;
  UpdateMemory();
  UpdateResolution();
}

int PerformanceHud::LineHeight() {
  // Rounding before the line index is applied keeps the gaps between lines equal.
  return engine::Math::RoundInt(CheatManager::Multiplier() * static_cast<float>(LINE_HEIGHT));
}

float PerformanceHud::Padding() { return CheatManager::Multiplier() * static_cast<float>(SCREEN_EDGE_PADDING); }

void PerformanceHud::DrawGUI() {
  if (_showVibrations) vibrationHudDrawer.Draw();
  // Set back after the vibration lines, ready for the next call. DrawRightLine counts up first, so
  // the first line then takes index 2.
  rightLineIndex = 1;
  if (displayState != DisplayStates::Full) return;

  leftLineIndex = isHeapGroupEnabled ? 4 : 3;
  DrawLeftLine(memoryContent);
  // Lines stack upwards and the list runs from old to new, so the newest report is the highest of
  // them.
  for (const auto& report : loadReports) DrawLeftLine(report->Content, report->Color);
  GameManager* manager = GameManager::UnsafeInstance();
  if (manager == nullptr) return;
  if (const SceneManager* settings = manager->sm.Get()) {
    DrawLeftLine(engine::Format("Saturation: {0}, Adjusted: {1}", settings->saturation,
                                settings->AdjustSaturation(settings->saturation)),
                 engine::Color::White());
  }
  DrawLeftLine("MapZone: " + manager->GetCurrentMapZone(), engine::Color::White());
}

void PerformanceHud::DrawLeftLine(const HudLine& line) { DrawLeftLine(line.text, line.color); }

void PerformanceHud::DrawLeftLine(const std::string& text, engine::Color color) {
  ++leftLineIndex;
  const float padding = Padding();
  const float y = static_cast<float>(engine::Screen::Height()) - static_cast<float>(LineHeight() * leftLineIndex) - padding;
  DrawLine(padding, y, static_cast<float>(engine::Screen::Width()) - padding, text, color);
}

void PerformanceHud::DrawRightLine(const std::string& text, engine::Color color) {
  ++rightLineIndex;
  const float padding = Padding();
  const float textWidth = engine::Gui::Measure(text, CheatManager::LabelStyle()).x;
  const float y = static_cast<float>(engine::Screen::Height()) - static_cast<float>(LineHeight() * rightLineIndex) - padding;
  // The right edge of the text sits one padding from the screen edge; the extra 10 widens the
  // label's rectangle without moving the text's start.
  DrawLine(static_cast<float>(engine::Screen::Width()) - textWidth - padding, y, textWidth + 10.0f, text, color);
}

void PerformanceHud::DrawLine(float x, float y, float width, const std::string& text, engine::Color color) {
  const engine::GuiStyle& style = CheatManager::LabelStyle();
  const float lineHeight = static_cast<float>(LineHeight());
  const float textWidth = engine::Gui::Measure(text, style).x;
  // The GUI colour is shared by all drawing, so it is saved here and put back at the end.
  const engine::Color previous = engine::Gui::color;
  engine::Gui::color = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
  // The backing box takes the measured text width, not `width`, which for left lines spans nearly
  // the whole screen. Box, shadow and text are drawn in that order, so each lies over the one
  // before.
  engine::Gui::Box(engine::Rect(x, y, textWidth, lineHeight), "");
  engine::Gui::color = engine::Color::Black();
  engine::Gui::Label(engine::Rect(x + 2.0f, y + 2.0f, width, lineHeight), text, style);
  engine::Gui::color = color;
  engine::Gui::Label(engine::Rect(x, y, width, lineHeight), text, style);
  engine::Gui::color = previous;
}

// ---- Vibrations ----

void PerformanceHud::VibrationHudDrawer::Update(float deltaTime) {
  if (VibrationMixer* mixer = VibrationManager::GetMixer()) {
    for (int i = 0; i < mixer->PlayingEmissionCount(); ++i) {
      std::shared_ptr<VibrationEmission> emission = mixer->GetPlayingEmission(i);
      // The insert fails for an emission already tracked, which gives each one a single tracker
      // however many frames it plays.
      if (emission == nullptr || !activeEmissions.insert(emission).second) continue;
      trackers.push_back(VibrationTracker{std::move(emission), DISPLAY_TIME});
    }
  }
  for (auto it = trackers.begin(); it != trackers.end();) {
    // The timer runs only while the emission is not playing, so a finished one stays listed for
    // DISPLAY_TIME.
    if (it->emission != nullptr && !it->emission->IsPlaying()) it->timer -= deltaTime;
    if (it->emission == nullptr || !(it->timer > 0.0f)) {
      // The set entry goes first, while the tracker still holds the key. Once it is gone, the same
      // emission can be tracked again if it plays again.
      activeEmissions.erase(it->emission);
      it = trackers.erase(it);
    } else {
      ++it;
    }
  }
}

void PerformanceHud::VibrationHudDrawer::Draw() {
  bool drewAny = false;
  // Walking backwards puts the newest emission on the lowest line, as right lines also stack
  // upwards.
  for (auto it = trackers.rbegin(); it != trackers.rend(); ++it) {
    const VibrationEmission* emission = it->emission.get();
    if (emission == nullptr) {
      vibrationsContent.text = "Empty";
    } else if (emission->IsPlaying()) {
      vibrationsContent.text = emission->ToString();
    } else {
      vibrationsContent.text = emission->ToString() + " finished";
    }
    performanceHud->DrawRightLine(vibrationsContent.text, vibrationsContent.color);
    drewAny = true;
  }
  if (drewAny) ++performanceHud->rightLineIndex;
}
