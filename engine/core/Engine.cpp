/*
 * Owns the single Runtime and forwards the static engine calls to it. Init creates the runtime
 * before the modules' init callbacks run, and Shutdown runs their shutdown callbacks before
 * releasing it, so modules can reach it in both. The module list and the execution orders live
 * outside the runtime and survive a restart.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

std::unique_ptr<Runtime> g_runtime;

// A function-local static is built on first use, so calls made during static start-up find a ready
// table.
std::unordered_map<std::string, int>& ExecutionOrders() {
  static std::unordered_map<std::string, int> orders;
  return orders;
}

std::vector<EngineModule>& Modules() {
  static std::vector<EngineModule> modules;
  return modules;
}

// The pointers lead into the vector behind Modules(), so registering a module while such a list is
// in use could leave them dangling.
std::vector<const EngineModule*> ModulesInOrder() {
  std::vector<const EngineModule*> out;
  for (const EngineModule& m : Modules()) out.push_back(&m);
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order < b->order; });
  return out;
}

}  // namespace

void Engine::Init(EngineConfig config) {
  // A second Init first ends the running engine, module shutdowns included.
  if (g_runtime) Shutdown();
  Log::SetStderr(config.logToStderr);
  // Two runs started with one seed draw the same numbers.
  Random::Seed(config.seed);
  g_runtime = std::make_unique<Runtime>(std::move(config));
  for (const EngineModule* m : ModulesInOrder()) {
    // Either callback may be left empty, and calling an empty std::function throws.
    if (m->init) m->init();
  }
}

void Engine::Shutdown() {
  if (!g_runtime) return;
  auto modules = ModulesInOrder();
  // Reverse of the init order: a module of order 10 shuts down before one of order 0 that it may
  // build on.
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    if ((*it)->shutdown) (*it)->shutdown();
  }
  g_runtime.reset();
}

bool Engine::IsInitialised() { return g_runtime != nullptr; }
const EngineConfig& Engine::Config() { return Runtime::Get().Config(); }

void Engine::Frame() { Runtime::Get().Frame(); }

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

int Engine::RunUntilQuit(int maxFrames) {
  int frames = 0;
  // Checked before each frame, so an engine that has already quit runs none and returns 0.
  while (frames < maxFrames && !HasQuit()) {
    Frame();
    ++frames;
  }
  return frames;
}

ManualClock* Engine::Manual() { return Runtime::Get().Manual(); }

namespace {

// Every created component of the loaded scenes, then of the persistent set, as handles: a
// step may destroy, add or move others while the notice goes round.
std::vector<Ref<Component>> CreatedComponents(Runtime& rt) {
  std::vector<Ref<Component>> all;
  auto collect = [&all](Scene& scene) {
    for (SceneObject* root : scene.RootObjects()) {
      for (Component* c : root->CollectInChildren([](const Component&) { return true; }, true)) {
        if (c->HasCreated()) all.emplace_back(c);
      }
    }
  };
  for (auto& scene : rt.scenes) collect(*scene);
  if (rt.persistent) collect(*rt.persistent);
  return all;
}

// Runs `step` on each component in the snapshot that is still present when its turn comes; an
// earlier step may have destroyed it, and then Get() yields null.
template <class F>
void RaiseToAll(F&& step) {
  // The notices may arrive with no engine running, and are then dropped.
  if (!Engine::IsInitialised()) return;
  Runtime& rt = Runtime::Get();
  for (const Ref<Component>& ref : CreatedComponents(rt)) {
    if (Component* c = ref.Get()) rt.Guarded(c, [c, &step] { step(*c); });
  }
  rt.FlushGraveyardIfIdle();
}

}  // namespace

void Engine::RaiseAppFocus(bool focused) {
  RaiseToAll([focused](Component& c) { c.OnAppFocus(focused); });
}

void Engine::RaiseAppPause(bool paused) {
  RaiseToAll([paused](Component& c) { c.OnAppPause(paused); });
}

void Engine::RaiseBeforeSave() {
  RaiseToAll([](Component& c) { c.OnBeforeSave(); });
}

void Engine::RequestQuit() { Runtime::Get().quitRequested = true; }
bool Engine::QuitRequested() { return Runtime::Get().quitRequested; }
bool Engine::HasQuit() { return Runtime::Get().hasQuit; }

int Engine::AddHook(FramePoint point, int order, std::function<void()> hook) {
  return Runtime::Get().AddHook(point, order, std::move(hook));
}

void Engine::RemoveHook(int token) {
  // Uses Instance() and a null test, so a token given back after Shutdown is ignored.
  if (Runtime* rt = Runtime::Instance()) rt->RemoveHook(token);
}

void Engine::SetGuiDriver(GuiDriver driver) { Runtime::Get().guiDriver = std::move(driver); }

void Engine::SetExecutionOrder(std::string typeName, int order) { ExecutionOrders()[std::move(typeName)] = order; }

int Engine::ExecutionOrderOf(std::string_view typeName) {
  const auto& orders = ExecutionOrders();
  // Saves building a string for the lookup when no order was ever set. Types without an entry
  // count as 0.
  if (orders.empty()) return 0;
  auto it = orders.find(std::string(typeName));
  return it == orders.end() ? 0 : it->second;
}

void Engine::ClearExecutionOrders() { ExecutionOrders().clear(); }

void Engine::RegisterModule(EngineModule module) { Modules().push_back(std::move(module)); }

}  // namespace engine
