// The companion's share of a frame: a gameplay room of a few thousand sprites with the game
// manager and the camera hub, run frame by frame first without the companion and then with it.
// The figure is the ratio of the mean frame times; the goal is within 1.5.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/platform/Displays.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "presentation/GameCameras.h"
#include "ui/menus/UIManager.h"

namespace {

// Measures both sides in one room, so that they share the same objects and memory. Each iteration
// starts an engine, builds the room, times a span of frames, starts the companion and times a
// second span of the same length. Unmeasured frames come before each span to keep start-up work
// out of it. The engine is then shut down, so the next iteration's first span begins in a new
// room.
constexpr int Sprites = 3000;
constexpr int HudSprites = 40;
constexpr int Warm = 10;
constexpr int Measured = 200;

using Clock = std::chrono::steady_clock;

// mkdtemp fills in the X's in place, so `pattern` holds the real path afterwards. The result is
// empty when no folder could be made.
std::string TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "emberwake-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// The layer is not taken from the parent: a child made without one goes on layer 0, as the props
// do.
engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr, int layer = 0) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  if (parent != nullptr) o.Transform().SetParent(&parent->Transform(), false);
  o.SetLayer(layer);
  return o;
}

// Needs a running engine, and must finish before the first frame so that the manager and the
// camera hub have their references by then.
void BuildRoom(bool secondDisplay) {
  CoreLoop::Init();
  Platform::Init();
  // Installed before the GameManager is made, which is given this same shared instance below.
  PlayerData::instance(std::make_shared<PlayerData>());
  if (secondDisplay) engine::Displays::SetDisplaysForTests({engine::DisplayInfo{}, engine::DisplayInfo{}});

  // The menus' manager, as in every gameplay scene: the subsystem-13 rows look it up each frame.
  Make("UIManager").AddComponent<UIManager>();
  engine::SceneObject& gmObject = Make("_GameManager");
  auto& gm = gmObject.AddComponent<GameManager>();
  gm.playerData = PlayerData::sharedInstance();
  gm.gameState = GlobalEnums::GameState::PLAYING;
  auto& inventory = Make("Inventory").AddComponent<engine::Machine>();
  inventory.AddState("Closed").AddTransition("BUTTON PRESSED", "Opened");
  inventory.AddState("Opened").AddTransition("CLOSE", "Closed");
  inventory.SetStartState("Closed");
  gm.inventoryFSM = engine::Ref<engine::Machine>(&inventory);

  engine::SceneObject& root = Make("_GameCameras");
  engine::SceneObject& parent = Make("CameraParent", &root);
  engine::SceneObject& mainObject = Make("Camera_Main", &parent);
  mainObject.tag = "MainCamera";
  mainObject.Transform().SetPosition({0.0f, 0.0f, -38.0f});
  auto& main = mainObject.AddComponent<engine::Camera>();
  // Half a height of 8 shows y from -8 to 8 around the camera.
  main.ortho = true;
  main.orthoHalfHeight = 8.0f;
  engine::SceneObject& hudObject = Make("HudCamera", &root, VODualScreen::UI_LAYER);
  auto& hud = hudObject.AddComponent<engine::Camera>();
  hud.ortho = true;
  hud.depth = 10.0f;
  // A mask of one bit: the HUD camera takes the UI layer alone, which is why the HUD sprites below
  // are put on it.
  hud.layerMask = VODualScreen::LayerBit(VODualScreen::UI_LAYER);
  engine::SceneObject& hudRoot = Make("Hud", &hudObject, VODualScreen::UI_LAYER);
  engine::SceneObject& canvas = Make("Hud Canvas", &Make("Hud Canvas Parent", &hudRoot, 5), 5);
  auto& hub = root.AddComponent<GameCameras>();
  hub.mainCamera = engine::Ref<engine::Camera>(&main);
  hub.hudCamera = engine::Ref<engine::Camera>(&hud);
  hub.hudCanvas = engine::Ref<engine::SceneObject>(&canvas);

  auto texture = engine::Texture::Create(8, 8);
  // One sprite serves every prop and HUD object. At 16 pixels per unit its 8 pixels make half a
  // unit, the same as the step between prop rows.
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, 8.0f, 8.0f), {0.5f, 0.5f}, 16.0f);
  engine::SceneObject& room = Make("Room_A");
  for (int i = 0; i < Sprites; ++i) {
    engine::SceneObject& o = Make("Prop_" + std::to_string(i), &room);
    // Sixty to a row, 50 rows: prop 125 is in column 5 of row 2, at (-25, -11). The rows run from
    // y = -12 to 12.5, past the main camera's view at both ends.
    o.Transform().SetPosition({float(i % 60) - 30.0f, float(i / 60) * 0.5f - 12.0f, 0.0f});
    o.AddComponent<engine::SpriteDraw>().sprite = sprite;
  }
  for (int i = 0; i < HudSprites; ++i) {
    engine::SceneObject& o = Make("Hud_" + std::to_string(i), &canvas, VODualScreen::UI_LAYER);
    o.AddComponent<engine::SpriteDraw>().sprite = sprite;
  }
}

// Times the whole run of frames with one pair of clock reads and divides, so `frames` must be
// above zero.
double MeanFrameSeconds(int frames) {
  const auto start = Clock::now();
  engine::Engine::RunFrames(frames);
  return std::chrono::duration<double>(Clock::now() - start).count() / frames;
}

void BM_FrameWithCompanionAgainstWithout(benchmark::State& state) {
  double without = 0.0;
  double with = 0.0;
  for (auto _ : state) {
    const std::string folder = TempFolder();
    engine::EngineConfig config;
    config.manualClock = true;
    config.frameDelta = 0.02;
    config.fixedDelta = 0.02;
    config.logToStderr = false;
    config.persistentFolder = folder;
    config.dataFolder = folder + "/data";
    engine::Engine::Init(config);
    BuildRoom(state.range(0) != 0);
    engine::Engine::RunFrames(Warm);
    const double a = MeanFrameSeconds(Measured);
    // Must come after the first span, which is the baseline without the companion.
    VODualScreen::EnsureStarted();
    engine::Engine::RunFrames(Warm);
    const double b = MeanFrameSeconds(Measured);
    // The row's reported time is the frame with the companion; building the room and the baseline
    // stay out of it.
    state.SetIterationTime(b);
    without += a;
    with += b;
    // Releases the shared player data before the engine goes down; the next BuildRoom installs a
    // new one.
    PlayerData::instance(nullptr);
    engine::Engine::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // The sums hold one mean per iteration: five of 0.002 s add up to 0.01, and 1000 * 0.01 / 5
  // gives 2 ms.
  const double n = double(state.iterations());
  state.counters["without_ms"] = 1000.0 * without / n;
  state.counters["with_ms"] = 1000.0 * with / n;
  state.counters["ratio"] = without > 0.0 ? with / without : 0.0;
}
// Argument 1: a second display (the companion's cameras and the background capture render);
// 0: one display, so the dual screen stays off and only the tick itself is added.
BENCHMARK(BM_FrameWithCompanionAgainstWithout)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
