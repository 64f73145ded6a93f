#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/AsyncOp.h"
#include "engine/core/Object.h"
#include "engine/scene/TextData.h"

namespace engine {

class SceneObject;

// The asset store: files under the data folder, loaded once per path and shared. Every call
// is valid between Engine::Init and Engine::Shutdown; the store owns what it returns (hold it
// by Ref). Paths are relative to the data folder ("assets/x.json", "resources/CV/Intro.txt");
// a path that leaves the folder, a missing file or an unreadable one logs one error and
// answers null.
class Assets {
 public:
  // Reads a typed asset from the file's text through the type's registered loader.
  using Loader = std::function<std::unique_ptr<Object>(const TextData& source, std::string& error)>;

  // T = TextData: the file as text and bytes. T = SceneObject: a template. Other types: the
  // path as given when that file exists, else "assets/<path>.json"; read by the loader
  // registered for T or, for a registered Object type with a factory (a data asset), as a JSON
  // record of its fields (Json::Read: members left out keep constructor values). One object
  // per type and path, shared by every caller.
  template <class T>
  static T* Load(std::string_view path) {
    static_assert(std::is_base_of_v<Object, T>, "assets derive from engine::Object");
    if constexpr (std::is_same_v<T, TextData>) {
      return Text(path);
    } else if constexpr (std::is_same_v<T, SceneObject>) {
      return Template(path);
    } else {
      return dynamic_cast<T*>(LoadTyped(path, typeid(T)));
    }
  }
  // Whether a file exists at the path (no error when it does not).
  static bool Exists(std::string_view path);
  static TextData* Text(std::string_view path);
  // A template, by its path under templates/ ("Enemies/Crawler", "templates/Enemies/Crawler.json").
  // The root sits in the asset scene: it gets no lifecycle calls, and its active flag only
  // decides the active flag of its copies.
  static SceneObject* Template(std::string_view path);

  // A resource under resources/, by path with extension or by name without one ("CV/Intro"
  // finds "resources/CV/Intro.txt"). Absent resources answer null without an error, since
  // callers probe for optional ones.
  template <class T>
  static T* Resource(std::string_view nameOrPath) {
    static_assert(std::is_base_of_v<Object, T>, "assets derive from engine::Object");
    auto path = ResolveResource(nameOrPath);
    if (path.empty()) return nullptr;
    return Load<T>(path);
  }
  // The path under the data folder of a resource, or empty.
  static std::string ResolveResource(std::string_view nameOrPath);

  // The one built-in instance of T, whatever name is asked for (the white texture, the
  // built-in font); null when no module registered one for T.
  template <class T>
  static T* BuiltIn(std::string_view name) {
    return dynamic_cast<T*>(BuiltInAny(typeid(T), name));
  }

  // Releases loaded texts and typed assets that no serialised field of a live object holds
  // and that are not marked SurviveAssetRelease. Runs in the scene-load phase and completes
  // there, so callers see completion on a later frame; templates and built-ins stay.
  static std::shared_ptr<AsyncOp> ReleaseUnused();
  // Release passes run so far in this engine run.
  static int ReleaseCount();
  // Texts, typed assets and templates currently loaded.
  static int LoadedCount();

  // Registration before main, by the module that owns the type.
  static void RegisterLoader(std::type_index type, Loader loader);
  static void RegisterBuiltIn(std::type_index type, std::function<std::unique_ptr<Object>()> factory);

  static Object* LoadTyped(std::string_view path, std::type_index type);
  static Object* BuiltInAny(std::type_index type, std::string_view name);
};

}  // namespace engine
