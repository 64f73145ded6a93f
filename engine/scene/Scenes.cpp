/*
 * Queues scene loads and unloads by name and carries them out in RunPhase, which the module hooks
 * into the SceneLoads point of a frame. A load passes through Resolve, which picks a registered
 * builder or parses a file, then Activate, which builds in a staging scene and moves the result
 * into the world; Finish then completes its op, if it has one. Queues, build list and
 * registrations share one State that exists from module start to stop. UnloadNow skips the queue
 * and works at once.
 */
#include "engine/scene/Scenes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
// Above scene in the layering, used on purpose: data-folder paths from files and callers
// reach the file system only through platform's safe join and readers. Files stands on
// core alone, so no cycle comes of it.
#include "engine/platform/Files.h"
#include "engine/reflect/JsonText.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneFile.h"

namespace engine {

// The scene-load phase's access to an op's private steps.
class SceneLoadDriver {
 public:
  static bool Fetched(const SceneLoadOp& op) { return op.Fetched(); }
  static bool AdvanceFetch(SceneLoadOp& op) { return op.AdvanceFetch(); }
  static void Succeed(SceneLoadOp& op, Scene& scene) { op.Succeed(scene); }
  static void Fail(SceneLoadOp& op) { op.Fail(); }
};

namespace {

struct PendingLoad {
  std::shared_ptr<SceneLoadOp> op;  // null for a plain load
  std::string name;
  int buildIndex = -1;
  LoadMode mode = LoadMode::Single;
  // Set by the first Resolve, so a load held after its fetch is not looked up or parsed again in
  // Perform.
  bool resolved = false;
  Scenes::Builder builder;
  std::optional<SceneFile> file;
};

struct PendingUnload {
  std::shared_ptr<ManualAsyncOp> op;
  std::string name;
};

struct State {
  std::vector<std::string> buildList;
  std::vector<std::pair<std::string, Scenes::Builder>> registered;
  int fetchFrames = 1;
  std::vector<PendingLoad> asyncLoads;
  std::vector<PendingLoad> plainLoads;
  std::vector<PendingUnload> unloads;
  int hook = 0;
};

std::unique_ptr<State>& StatePtr() {
  static std::unique_ptr<State> state;
  return state;
}

State& S() { return *StatePtr(); }

// Raisers of notices go on when a handler throws: the load must finish.
template <class F>
void Guard(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string(what) + ": " + e.what());
  } catch (...) {
    Log::Exception(std::string(what) + ": unknown exception");
  }
}

const Scenes::Builder* FindBuilder(std::string_view name) {
  for (const auto& [n, b] : S().registered) {
    if (n == name) return &b;
  }
  return nullptr;
}

std::string SceneFilePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// Listed names come first, then registered ones the list lacks. With the list A, B and B, C, D
// registered, D gives 3: next starts at 2, B is skipped as listed, C raises it to 3. A scene file
// outside both gets -1 and can still load, since Resolve goes by name.
int IndexOf(std::string_view name) {
  const auto& list = S().buildList;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return int(i);
  }
  int next = int(list.size());
  for (const auto& [n, b] : S().registered) {
    if (n == name) return next;
    if (std::find(list.begin(), list.end(), n) == list.end()) ++next;
  }
  return -1;
}

void ReadBuildList(State& state) {
  const std::string folder = Engine::Config().dataFolder;
  auto path = Files::SafeJoin(folder, "build.json");
  if (!path || !Files::FileExists(*path)) return;  // a data folder without scenes
  auto text = Files::ReadAllText(*path);
  if (!text) {
    Log::Error("Build list \"build.json\" cannot be read: " + text.status.message);
    return;
  }
  nlohmann::json doc;
  std::string error;
  if (ParseJson(*text, doc, error) != JsonTextError::None) {
    Log::Error("Build list \"build.json\" is not JSON: " + error);
    return;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log::Error("Build list \"build.json\" must be {\"scenes\": [names in build order]}");
    return;
  }
  for (const auto& n : doc["scenes"]) {
    if (!n.is_string() || n.get<std::string>().empty()) {
      Log::Error("Build list \"build.json\": every scene name must be a non-empty text");
      // Drops the names read so far: a partial list would shift the indices of registered scenes.
      state.buildList.clear();
      return;
    }
    state.buildList.push_back(n.get<std::string>());
  }
}

// Finds the scene's source; false with an error text when there is none or it is bad.
bool Resolve(PendingLoad& load, std::string& error) {
  load.resolved = true;
  if (const Scenes::Builder* b = FindBuilder(load.name)) {
    // Copied, so a load held for many frames keeps this builder even if Register replaces it
    // meanwhile.
    load.builder = *b;
    return true;
  }
  const std::string rel = SceneFilePath(load.name);
  AssetStore& store = AssetStore::Get();
  if (load.name.empty() || !store.FileExists(rel)) {
    error = "Cannot load scene \"" + load.name + "\": no scene of that name is registered or in " +
            (store.FullPath("scenes") ? std::string("scenes/") : std::string("the data folder"));
    return false;
  }
  auto text = Files::ReadAllText(*store.FullPath(rel));
  if (!text) {
    error = "Cannot load scene \"" + load.name + "\": " + text.status.message;
    return false;
  }
  load.file = SceneFile::Parse(*text, rel, SceneFile::Kind::Scene, error);
  return load.file.has_value();
}

// A snapshot, so callers can add or remove scenes while they walk it.
std::vector<Scene*> LoadedScenes() {
  std::vector<Scene*> out;
  for (Scene* s : World::Scenes()) {
    if (s->IsLoaded()) out.push_back(s);
  }
  return out;
}

// Destroys a scene's objects now and tells `unloaded`; the scene itself stays listed (not
// loaded) so that the caller decides when it goes.
void EmptyScene(Scene& scene) {
  // Comes first, so code run by the destruction below no longer finds this scene through Count, At
  // or ByName.
  scene.SetLoaded(false);
  for (SceneObject* root : scene.RootObjects()) {
    if (Ref<SceneObject> ref(root); ref) DestroyNow(*root);
  }
  Guard("Scenes.unloaded", [&] { Scenes::unloaded.Raise(scene); });
}

void Unload(Scene& scene) {
  EmptyScene(scene);
  World::RemoveScene(scene);
}

// Makes the objects in a staging scene, then activates them as a loaded scene.
Scene* Activate(PendingLoad& load, std::string& error) {
  // This kind runs no lifecycle, so a builder or file that fails halfway has woken nothing.
  Scene staging(load.name, load.buildIndex, Scene::Kind::Assets);
  bool built = true;
  if (load.builder) {
    try {
      load.builder(staging);
    } catch (const std::exception& e) {
      error = "Scene \"" + load.name + "\": its builder threw: " + e.what();
      built = false;
    }
  } else {
    built = load.file->Build(staging, error);
  }
  if (!built) return nullptr;  // staging and everything made in it go here, unseen
  // Raised only after a successful build, so a bad scene neither announces itself nor costs a
  // single load the scenes already there.
  Guard("Scenes.willActivate", [&] { Scenes::willActivate.Raise(load.name, load.mode); });

  Runtime::Get().ResetLevelTime();
  Scene& scene = World::AddScene(load.name, load.buildIndex);
  // Handlers and object callbacks below may unload the new scene; this reference shows it and is
  // tested after they have run.
  Ref<Scene> sceneRef(scene);
  Scene* previousActive = nullptr;
  if (load.mode == LoadMode::Single) {
    // Read before the loop, since removing scenes can change which one is active. With A active
    // and B loaded, a single load of C removes B here, empties A and drops A only after C is
    // active.
    Scene* active = &World::ActiveScene();
    for (Scene* old : LoadedScenes()) {
      if (old == &scene) continue;
      if (old == active) {
        // Emptied now, removed once the new scene is active, so the active-scene notice
        // names it as previous while it still exists.
        EmptyScene(*old);
        previousActive = old;
      } else {
        Unload(*old);
      }
    }
  }
  Ref<Scene> previousRef(previousActive);

  // Every object is in the scene before any of them runs.
  std::vector<std::pair<Ref<SceneObject>, bool>> roots;
  for (SceneObject* root : staging.RootObjects()) {
    // The flag is saved before it is cleared: moved while inactive, no root runs until the whole
    // set has arrived, and roots meant to be inactive stay so.
    roots.emplace_back(Ref<SceneObject>(root), root->OwnActive());
    root->SetActive(false);
    root->MoveToScene(scene);
  }
  for (auto& [root, active] : roots) {
    if (root && active) root->SetActive(true);
  }
  // A null result with `error` still empty means the scene was unloaded during its own activation;
  // Perform then logs nothing.
  if (!sceneRef) return nullptr;
  if (load.mode == LoadMode::Single) {
    Guard("Scenes.ActiveChanged", [&] { World::SetActiveScene(scene); });
    if (previousRef) World::RemoveScene(*previousRef);
  }
  if (!sceneRef) return nullptr;
  Guard("Scenes.loaded", [&] { Scenes::loaded.Raise(scene, load.mode); });
  return sceneRef.Get();
}

// One load: resolve, then activate. Null with the error logged on failure.
Scene* Perform(PendingLoad& load) {
  std::string error;
  if (!load.resolved && !Resolve(load, error)) {
    Log::Error(error);
    return nullptr;
  }
  // A throw here would leave the phase half run: a held op never done, later loads lost.
  Scene* scene = nullptr;
  try {
    scene = Activate(load, error);
  } catch (const std::exception& e) {
    error = "Scene \"" + load.name + "\": its load threw: " + e.what();
  } catch (...) {
    error = "Scene \"" + load.name + "\": its load threw an unknown exception";
  }
  if (scene == nullptr && !error.empty()) Log::Error(error);
  return scene;
}

// A null scene marks the op as failed. Guarded because a throw from a completion handler would
// stop the loads queued behind this one.
void Finish(PendingLoad& load, Scene* scene) {
  if (!load.op) return;
  Guard("SceneLoadOp.completed", [&] {
    if (scene != nullptr) {
      SceneLoadDriver::Succeed(*load.op, *scene);
    } else {
      SceneLoadDriver::Fail(*load.op);
    }
  });
}

// Returns true when the load is over, whether it worked or failed, and false to keep it queued.
// With 3 fetch frames the first two phases return false and the third resolves and, unless held,
// activates at once. A held load later skips the fetch block and only tests the flag.
bool Step(PendingLoad& load) {
  SceneLoadOp& op = *load.op;
  if (!SceneLoadDriver::Fetched(op)) {
    if (!SceneLoadDriver::AdvanceFetch(op)) return false;
    std::string error;
    if (!Resolve(load, error)) {
      Log::Error(error);
      Finish(load, nullptr);
      return true;
    }
  }
  if (!op.allowActivation) return false;
  Finish(load, Perform(load));
  return true;
}

// Serves asynchronous loads, then unloads, then plain loads, so a plain single load also replaces
// a scene activated asynchronously in the same phase.
void RunPhase() {
  State& state = S();
  // Counted before any work, so releases added by this phase's own unloads are beyond the number
  // handed to RunReleases at the end.
  const size_t releases = AssetStore::Get().PendingReleases();
  // Requests made inside this phase wait for the next one.
  std::vector<PendingLoad> async = std::move(state.asyncLoads);
  state.asyncLoads.clear();
  std::vector<PendingUnload> unloads = std::move(state.unloads);
  state.unloads.clear();
  std::vector<PendingLoad> plain = std::move(state.plainLoads);
  state.plainLoads.clear();

  std::vector<PendingLoad> held;
  for (PendingLoad& load : async) {
    if (!Step(load)) held.push_back(std::move(load));
  }
  // Held loads go back in front of requests made during this phase. If A is held, B finishes and a
  // handler asks for C, the queue becomes A, C.
  state.asyncLoads.insert(state.asyncLoads.begin(), std::make_move_iterator(held.begin()),
                          std::make_move_iterator(held.end()));

  for (PendingUnload& u : unloads) {
    Scene* scene = Scenes::ByName(u.name);
    if (scene == nullptr) {
      Log::Error("Cannot unload scene \"" + u.name + "\": no loaded scene of that name");
    } else {
      Unload(*scene);
    }
    // Finished even when no scene was found, so that code waiting on the op is not left hanging.
    Guard("AsyncOp.completed", [&] { u.op->Finish(); });
  }
  for (PendingLoad& load : plain) Perform(load);
  AssetStore::Get().RunReleases(releases);
}

}  // namespace

// A known name has its builder swapped in place, which keeps its registration position and
// therefore the build indices of it and of later scenes.
void Scenes::Register(std::string name, Builder builder) {
  auto& list = S().registered;
  for (auto& [n, b] : list) {
    if (n == name) {
      b = std::move(builder);
      return;
    }
  }
  list.emplace_back(std::move(name), std::move(builder));
}

// Only queues: an unknown name fails later, in Resolve. The op takes the fetch length in force
// now, so a later SetFetchFrames does not change it.
std::shared_ptr<SceneLoadOp> Scenes::LoadAsync(std::string_view name, LoadMode mode) {
  PendingLoad load;
  load.name = std::string(name);
  load.buildIndex = IndexOf(name);
  load.mode = mode;
  load.op = std::make_shared<SceneLoadOp>(load.name, load.buildIndex, mode, S().fetchFrames);
  auto op = load.op;
  S().asyncLoads.push_back(std::move(load));
  return op;
}

// An index out of range becomes an empty name, which Resolve turns into an error in the phase.
std::shared_ptr<SceneLoadOp> Scenes::LoadAsync(int buildIndex, LoadMode mode) {
  return LoadAsync(NameAt(buildIndex), mode);
}

void Scenes::Load(std::string_view name, LoadMode mode) {
  PendingLoad load;
  load.name = std::string(name);
  load.buildIndex = IndexOf(name);
  load.mode = mode;
  S().plainLoads.push_back(std::move(load));
}

void Scenes::Load(int buildIndex, LoadMode mode) { Load(NameAt(buildIndex), mode); }

bool Scenes::UnloadNow(std::string_view name) {
  Scene* scene = ByName(name);
  if (scene == nullptr) {
    Log::Error("Cannot unload scene \"" + std::string(name) + "\": no loaded scene of that name");
    return false;
  }
  Unload(*scene);
  return true;
}

std::shared_ptr<AsyncOp> Scenes::UnloadAsync(std::string_view name) {
  auto op = std::make_shared<ManualAsyncOp>();
  S().unloads.push_back({op, std::string(name)});
  return op;
}

int Scenes::Count() { return int(LoadedScenes().size()); }

Scene* Scenes::At(int index) {
  auto scenes = LoadedScenes();
  return index >= 0 && index < int(scenes.size()) ? scenes[size_t(index)] : nullptr;
}

Scene* Scenes::ByName(std::string_view name) {
  for (Scene* s : LoadedScenes()) {
    if (s->Name() == name) return s;
  }
  return nullptr;
}

Scene& Scenes::Active() { return World::ActiveScene(); }

bool Scenes::SetActive(Scene& scene) {
  if (scene.SceneKind() != Scene::Kind::Normal || !scene.IsLoaded()) {
    Log::Error("Scene \"" + scene.Name() + "\" cannot be made active: it is not a loaded scene");
    return false;
  }
  World::SetActiveScene(scene);
  return true;
}

bool Scenes::CanLoad(std::string_view name) {
  return !name.empty() && (FindBuilder(name) != nullptr || AssetStore::Get().FileExists(SceneFilePath(name)));
}

int Scenes::BuildCount() {
  int n = int(S().buildList.size());
  for (const auto& [name, b] : S().registered) {
    if (std::find(S().buildList.begin(), S().buildList.end(), name) == S().buildList.end()) ++n;
  }
  return n;
}

// Walks the same order as IndexOf. With the list A, B and B, C registered, index 2 passes over B
// and gives C; index 3 gives an empty name.
std::string Scenes::NameAt(int buildIndex) {
  if (buildIndex < 0) return {};
  const auto& list = S().buildList;
  if (buildIndex < int(list.size())) return list[size_t(buildIndex)];
  int next = int(list.size());
  for (const auto& [name, b] : S().registered) {
    if (std::find(list.begin(), list.end(), name) != list.end()) continue;
    if (next == buildIndex) return name;
    ++next;
  }
  return {};
}

void Scenes::SetFetchFrames(int frames) { S().fetchFrames = std::max(1, frames); }
int Scenes::FetchFrames() { return S().fetchFrames; }

Event<Scene*, Scene*>& Scenes::ActiveChanged() { return World::ActiveChanged(); }

namespace {

const bool scenesRegistered = [] {
  Engine::RegisterModule(EngineModule{
      "scene", 100,
      [] {
        AssetStore::Start(Engine::Config().dataFolder);
        StatePtr() = std::make_unique<State>();
        // The events are static and outlive a run, so handlers left from an earlier one are
        // dropped here.
        Scenes::willActivate.Clear();
        Scenes::loaded.Clear();
        Scenes::unloaded.Clear();
        ReadBuildList(S());
        S().hook = Engine::AddHook(FramePoint::SceneLoads, 0, [] { RunPhase(); });
      },
      [] {
        // State is null if the start function did not get as far as creating it. The hook goes
        // before State does, because RunPhase dereferences it.
        if (StatePtr()) Engine::RemoveHook(S().hook);
        StatePtr().reset();
        Scenes::willActivate.Clear();
        Scenes::loaded.Clear();
        Scenes::unloaded.Clear();
        AssetStore::Stop();
      }});
  return true;
}();

}  // namespace

}  // namespace engine
