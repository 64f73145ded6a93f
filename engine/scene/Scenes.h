#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOp.h"
#include "engine/core/Event.h"
#include "engine/scene/SceneLoadOp.h"

namespace engine {

class Scene;

// Scene management: the build list, loads (plain and asynchronous, single and additive, with
// held activation), unloads, the loaded scenes and the active one. Valid between Engine::Init
// and Engine::Shutdown; registrations and the build list belong to one engine run.
//
// The data folder's "build.json" ({"scenes": ["Boot", "Title", ...]}) gives the build order
// (index 0 first); scene files are "scenes/<Name>.json" (see SceneFile). Scenes registered in
// code follow the build list in registration order unless the list names them.
//
// All work happens in the scene-load phase at the end of a frame, so results always arrive
// after the request has returned: a request made during a frame is served in that frame's
// scene-load phase, one made inside the phase (from a notice) in the next frame's.
//
// Activation of a scene: its objects are made and filled while nothing runs, level time is
// reset, a single load unloads every other loaded scene (not the persistent set), then the
// objects are activated (creation and enable for the whole scene; starts follow next frame),
// a single load makes the new scene active (ActiveChanged), and `loaded` is raised once.
// When the active scene is unloaded, the most recently activated remaining scene becomes
// active (never the persistent set) and ActiveChanged is raised.
class Scenes {
 public:
  // Builds a scene in code. It must create its objects with SceneObject::CreateIn(scene, ...)
  // on the scene it is given (a staging scene without lifecycle, named as the target).
  using Builder = std::function<void(engine::Scene& scene)>;

  // A scene built in code, loadable by name like a file; replaces a file of the same name.
  static void Register(std::string name, Builder builder);

  // Fetching takes `FetchFrames()` scene-load phases; then the load activates in that phase,
  // or holds at 0.9 until allowActivation is set. An unknown name, a missing file or a bad
  // scene fails the op in its first phase with one error; nothing of it is loaded.
  static std::shared_ptr<SceneLoadOp> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  static std::shared_ptr<SceneLoadOp> LoadAsync(int buildIndex, LoadMode mode = LoadMode::Single);
  // The plain load, done in the scene-load phase of the current frame.
  static void Load(std::string_view name, LoadMode mode = LoadMode::Single);
  static void Load(int buildIndex, LoadMode mode = LoadMode::Single);

  // Unloads the first loaded scene of that name now: its objects are disabled and destroyed
  // inside the call. False (and an error) when no such scene is loaded.
  static bool UnloadNow(std::string_view name);
  // The same in the next scene-load phase; the op completes there.
  static std::shared_ptr<AsyncOp> UnloadAsync(std::string_view name);

  // Loaded normal scenes in load order (not the persistent set, not the asset scene).
  static int Count();
  static engine::Scene* At(int index);
  static engine::Scene* ByName(std::string_view name);
  static engine::Scene& Active();
  // False (and an error) unless the scene is loaded and normal.
  static bool SetActive(engine::Scene& scene);
  // Whether a load of that name would find a scene (registered, or a file in scenes/).
  static bool CanLoad(std::string_view name);
  static int BuildCount();
  // The build-list name at an index, or empty.
  static std::string NameAt(int buildIndex);

  // Scene-load phases a fetch takes (at least 1; 1 by default).
  static void SetFetchFrames(int frames);
  static int FetchFrames();

  // (scene name, mode) once per load whose objects are built, just before anything of it
  // activates and before a single load unloads the other scenes.
  static inline Event<const std::string&, LoadMode> willActivate;
  // (scene, mode) once per activated load, after its objects' creation and enable.
  static inline Event<engine::Scene&, LoadMode> loaded;
  // After a scene's objects were destroyed; the scene reads IsLoaded() false and has left
  // Count()/At(). Do not keep the reference.
  static inline Event<engine::Scene&> unloaded;
  // (previous, next): the core's active-scene notice. `previous` is valid during the raise only.
  static Event<engine::Scene*, engine::Scene*>& ActiveChanged();
};

}  // namespace engine
