// A busy room of the game itself: the sample hero driven by an input script (runs both ways,
// jumps and nail swings), enemies of the game's kinds (crawlers, walkers and fliers, each with
// its health manager; the fliers' machines run a flying action toward the hero), 500 props of
// the world's kinds (grass, breakables, geo and drop platforms), the geo counter of the HUD,
// physics on with the project's gravity and layer matrix, 600 frames at the fixed step of
// 0.02 s. Rows of 50, 200 and 800 enemies.
// Printed: the mean and worst frame (processor time) as shares of a 16.7 ms frame (goals: under
// 1/50 and 1/5), which frame was the worst, and the mean frame per enemy, which should not grow
// from row to row.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/movement/DistanceFly.h"
#include "combat/Crawler.h"
#include "combat/HealthManager.h"
#include "combat/Recoil.h"
#include "combat/Walker.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptFile.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"
#include "flow/GameManager.h"
#include "flow/ProjectPhysics.h"
#include "foundation/CoreLoop.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "services/AchievementHandler.h"
#include "tests/support/SpriteClips.h"
#include "ui/hud/GeoCounter.h"
#include "world/pickups/GeoControl.h"
#include "world/platforms/DropPlatform.h"
#include "world/props/Breakable.h"
#include "world/props/GrassBehaviour.h"

namespace {

constexpr int Frames = 600;
constexpr int Props = 500;
constexpr double FrameBudget = 1.0 / 60.0;
constexpr float RoomHalfWidth = 100.0f;

// The hero runs right for three seconds, then left, and so on, jumping every 1.2 s and
// swinging the nail every 0.9 s.
std::string InputScriptText() {
  std::vector<std::pair<int, std::string>> lines;  // a script lists its frames in order
  for (int frame = 0; frame < Frames; frame += 150) {
    const bool right = (frame / 150) % 2 == 0;
    if (frame > 0) lines.emplace_back(frame, right ? "release LeftArrow" : "release RightArrow");
    lines.emplace_back(frame, right ? "press RightArrow" : "press LeftArrow");
  }
  for (int frame = 20; frame < Frames; frame += 60) lines.emplace_back(frame, "tap Z 12");
  for (int frame = 35; frame < Frames; frame += 45) lines.emplace_back(frame, "tap X 2");
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text = "# the busy room's hero\n";
  for (const auto& [frame, step] : lines) text += std::to_string(frame) + " " + step + "\n";
  return text;
}

struct Room {
  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* sheet = nullptr;
  HeroController* hero = nullptr;
  int errors = 0;
  std::string firstError;
  int sink = 0;

  explicit Room(int enemies) {
    engine::EngineConfig config;
    config.logToStderr = false;
    config.manualClock = true;
    config.frameDelta = 0.02;
    config.fixedDelta = 0.02;
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    engine::Engine::Init(config);
    sink = engine::Log::AddSink([this](const engine::LogEntry& entry) {
      if (entry.level < engine::LogLevel::Error) return;
      if (errors++ == 0) firstError = entry.text;
    });
    CoreLoop::Init();
    Platform::Init();
    engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
    engine::World::SetActiveScene(engine::World::AddScene("Room_A", 1));
    // The project's gravity and layer matrix, as the app sets them.
    ProjectPhysics::Apply();

    // The game manager with its input, player data and the global pool.
    // The manager finds its input and achievement handlers when it is added.
    engine::SceneObject& manager = engine::SceneObject::Create("_GameManager");
    InputHandler& handler = manager.AddComponent<InputHandler>();
    manager.AddComponent<AchievementHandler>();
    GameManager& gm = manager.AddComponent<GameManager>();
    auto data = std::make_shared<PlayerData>();
    gm.playerData = data;
    PlayerData::instance(data);
    engine::SceneObject& pool = engine::SceneObject::Create("Global Pool");
    pool.Transform().SetParent(&manager.Transform());
    pool.AddComponent<ObjectPool>();
    engine::Engine::RunFrames(1);
    HeroActions& actions = *handler.inputActions;
    actions.left.AddBinding(engine::InputKey::LeftArrow);
    actions.right.AddBinding(engine::InputKey::RightArrow);
    actions.jump.AddBinding(engine::InputKey::Z);
    actions.attack.AddBinding(engine::InputKey::X);

    library = std::make_unique<SpriteAnimation>();
    sheet = &testsupport::MakeSheet(4);
    using Wrap = SpriteAnimationClip::WrapMode;
    for (const char* name : {"Walk", "Idle", "Fly", "Idle Small", "Drop Small", "Raise Small"}) {
      library->clips.push_back(testsupport::MakeClip(name, sheet, 4, 10.0f, Wrap::Loop));
    }
    library->clips.push_back(testsupport::MakeClip("Turn", sheet, 3, 10.0f, Wrap::Once));

    BuildTerrain();
    BuildProps();
    engine::SceneObject* original = engine::Assets::Template("Hero");
    if (original == nullptr) return;
    engine::SceneObject& copy = engine::Instantiate(*original);
    copy.Transform().SetPosition({0.0f, 0.8f, 0.004f});
    hero = copy.Get<HeroController>();
    BuildEnemies(enemies, copy);
    // The HUD's geo counter, counting what the hero picks up.
    engine::SceneObject& hud = engine::SceneObject::Create("Geo Counter");
    hud.AddComponent<GeoCounter>();
    engine::Engine::RunFrames(10);
    data->maxHealth = 5;
    data->health = 5;
  }
  ~Room() {
    engine::InputScript::ReleaseAll();
    engine::Log::RemoveSink(sink);
    PlayerData::instance(nullptr);
    library.reset();
    engine::Engine::Shutdown();
  }

  static engine::SceneObject& Box(const std::string& name, engine::Vec2 at, engine::Vec2 size, int layer) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.SetLayer(layer);
    o.Transform().SetPosition({at.x, at.y, 0.0f});
    o.AddComponent<engine::BoxShape>().SetSize(size);
    return o;
  }

  static void BuildTerrain() {
    Box("Floor", {0.0f, -0.5f}, {2.0f * RoomHalfWidth + 2.0f, 1.0f}, 8);
    Box("Wall_Left", {-RoomHalfWidth - 0.5f, 20.0f}, {1.0f, 40.0f}, 8);
    Box("Wall_Right", {RoomHalfWidth + 0.5f, 20.0f}, {1.0f, 40.0f}, 8);
  }

  SpriteAnimator& Animate(engine::SceneObject& o) {
    o.AddComponent<engine::ToolkitSprite>().SetSprite(sheet, 0);
    SpriteAnimator& animator = o.AddComponent<SpriteAnimator>();
    animator.library = library.get();
    return animator;
  }

  // A quarter each of grass, breakables, geo and drop platforms, spread over the room.
  void BuildProps() {
    auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    material->name = "Grass";
    // What a breakable shows when the nail strikes it.
    engine::SceneObject* effect = &engine::SceneObject::CreateIn(engine::World::AssetScene(), "Strike Effect", true);
    for (int i = 0; i < Props; ++i) {
      const float x = -RoomHalfWidth + 1.0f + float(i % 125) * (2.0f * RoomHalfWidth - 2.0f) / 125.0f;
      switch (i % 4) {
        case 0: {
          engine::SceneObject& o = Box("Grass " + std::to_string(i), {x, 0.5f}, {1.0f, 1.0f}, 0);
          o.Get<engine::BoxShape>()->SetTrigger(true);
          engine::SceneObject& picture = engine::SceneObject::Create("Sprite");
          picture.Transform().SetParent(&o.Transform(), false);
          picture.AddComponent<engine::SpriteDraw>().SetSharedMaterial(material);
          o.AddComponent<GrassBehaviour>();
          break;
        }
        case 1: {
          engine::SceneObject& o = Box("Breakable " + std::to_string(i), {x + 0.4f, 0.5f}, {0.8f, 1.0f}, 19);
          o.Get<engine::BoxShape>()->SetTrigger(true);
          Breakable& breakable = o.AddComponent<Breakable>();
          breakable.strikeEffectPrefab = engine::Ref<engine::SceneObject>(effect);
          breakable.nailHitEffectPrefab = engine::Ref<engine::SceneObject>(effect);
          break;
        }
        case 2: {
          engine::SceneObject& o = Box("Geo " + std::to_string(i), {x + 0.8f, 0.2f}, {0.3f, 0.3f}, 18);
          o.AddComponent<engine::Body2D>();
          o.AddComponent<GeoControl>();
          break;
        }
        default: {
          engine::SceneObject& o = Box("Drop Platform " + std::to_string(i), {x, 6.0f + float(i % 3) * 3.0f}, {1.5f, 0.4f}, 8);
          Animate(o);
          DropPlatform& platform = o.AddComponent<DropPlatform>();
          platform.collider = engine::Ref<engine::Shape2D>(o.Get<engine::BoxShape>());
          platform.spriteAnimator = engine::Ref<SpriteAnimator>(o.Get<SpriteAnimator>());
          break;
        }
      }
    }
  }

  // A third each of crawlers and walkers on the floor and fliers above it.
  void BuildEnemies(int count, engine::SceneObject& heroObject) {
    for (int i = 0; i < count; ++i) {
      const float x = -RoomHalfWidth + 2.0f + float(i) * (2.0f * RoomHalfWidth - 4.0f) / float(count);
      engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy " + std::to_string(i), false);
      o.SetLayer(11);
      const int kind = i % 3;
      o.Transform().SetPosition({x, kind == 2 ? 4.0f : 0.5f, 0.0f});
      engine::Body2D& body = o.AddComponent<engine::Body2D>();
      o.AddComponent<engine::BoxShape>().SetSize({1.0f, 1.0f});
      HealthManager& health = o.AddComponent<HealthManager>();
      health.hp = 1000000;  // the room stays as busy to the end
      if (kind == 0) {
        body.SetType(engine::BodyType2D::Kinematic);
        o.AddComponent<Recoil>();
        Animate(o);
        Crawler& crawler = o.AddComponent<Crawler>();
        crawler.wallCheck = &Child(o, "Wall Check", {-0.5f, 0.0f, 0.0f});
        crawler.groundCheck = &Child(o, "Ground Check", {-0.5f, -0.6f, 0.0f});
      } else if (kind == 1) {
        body.SetType(engine::BodyType2D::Kinematic);
        Animate(o);
        Walker& walker = o.AddComponent<Walker>();
        walker.walkSpeedL = -3.0f;
        walker.walkSpeedR = 3.0f;
        walker.pauses = true;
        walker.pauseWaitMin = 1.0f;
        walker.pauseWaitMax = 3.0f;
        walker.pauseTimeMin = 0.2f;
        walker.pauseTimeMax = 0.5f;
        walker.turnPause = 0.3f;
        walker.preventTurn = true;
      } else {
        body.SetGravityScale(0.0f);
        Animate(o);
        engine::Machine& machine = o.AddComponent<engine::Machine>();
        engine::State& fly = machine.AddState("Fly");
        DistanceFly& action = fly.Add<DistanceFly>();
        action.target = engine::ObjectParam(engine::Ref<engine::SceneObject>(&heroObject));
        action.distance = engine::FloatParam(4.0f);
        action.speedMax = engine::FloatParam(5.0f);
        action.acceleration = engine::FloatParam(0.3f);
      }
      o.SetActive(true);
    }
  }

  static engine::Transform& Child(engine::SceneObject& parent, const char* name, engine::Vec3 local) {
    engine::SceneObject& child = engine::SceneObject::Create(name);
    child.Transform().SetParent(&parent.Transform(), false);
    child.Transform().SetLocalPosition(local);
    return child.Transform();
  }
};

// Processor time of this thread: the engine runs a frame on one thread, and a machine shared
// with other work would otherwise add the time others ran to the frames it lands in.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The mean frame of each row, so that later rows can print their cost per added enemy.
std::map<int, double>& RowMeans() {
  static std::map<int, double> means;
  return means;
}

void BM_GameBusyRoom600Frames(benchmark::State& state) {
  const int enemies = int(state.range(0));
  double mean = 0.0, worst = 0.0;
  int worstFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto room = std::make_unique<Room>(enemies);
    if (room->hero == nullptr) {
      state.SkipWithError("the sample hero template did not load");
      break;
    }
    engine::InputScriptFile::ParseError error;
    std::optional<engine::InputScriptFile> script = engine::InputScriptFile::Parse(InputScriptText(), &error);
    if (!script) {
      std::fprintf(stderr, "input script line %d: %s\n", error.line, error.message.c_str());
      state.SkipWithError("the input script did not parse");
      break;
    }
    const HeroControllerStates& heroState = *room->hero->cState;
    bool facedLeft = false, facedRight = false;
    state.ResumeTiming();
    double total = 0.0;
    worst = 0.0;
    for (int frame = 0; frame < Frames; ++frame) {
      const double start = ThreadSeconds();
      script->ApplyUpTo(frame);
      engine::Engine::RunFrames(1);
      const double seconds = ThreadSeconds() - start;
      total += seconds;
      if (seconds > worst) {
        worst = seconds;
        worstFrame = frame;
      }
      (heroState.facingRight ? facedRight : facedLeft) = true;
    }
    mean = total / Frames;
    state.PauseTiming();
    // The room must really have been played: the hero turned both ways on its input (with 800
    // enemies it may be boxed in), and nothing failed.
    std::string failure;
    if (!facedLeft || !facedRight) failure = "the hero did not turn both ways";
    if (room->errors > 0) {
      std::fprintf(stderr, "%d errors logged, the first: %s\n", room->errors, room->firstError.c_str());
      failure = "errors were logged";
    }
    room.reset();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["enemies"] = enemies;
  state.counters["mean_frame_us"] = mean * 1e6;
  state.counters["mean_share"] = mean / FrameBudget;
  state.counters["worst_share"] = worst / FrameBudget;
  state.counters["worst_frame"] = worstFrame;
  // Linear or better in the enemies: the cost of each enemy added to the smallest row stays
  // at or under the smallest row's own frame per enemy.
  if (!RowMeans().empty() && RowMeans().begin()->first < enemies) {
    const auto& [fewest, fewestMean] = *RowMeans().begin();
    state.counters["added_enemy_us"] = (mean - fewestMean) * 1e6 / double(enemies - fewest);
  }
  RowMeans()[enemies] = mean;
  state.counters["per_enemy_us"] = mean * 1e6 / enemies;
}
BENCHMARK(BM_GameBusyRoom600Frames)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
