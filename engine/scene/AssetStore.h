#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/AsyncOp.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class SceneObject;
class TextData;
class TypeInfo;

// The asset store behind the Assets facade, one per engine run (made by the scene module's
// init). Module-only: engine/scene is its one user.
class AssetStore {
 public:
  using Loader = std::function<std::unique_ptr<Object>(const TextData& source, std::string& error)>;
  using BuiltInFactory = std::function<std::unique_ptr<Object>()>;
  // Adds every asset a live object refers to through its serialised fields. When none is set,
  // the store scans every object of the world and the templates through the type registry.
  using ReferenceScan = std::function<void(std::unordered_set<const Object*>& inUse)>;

  static AssetStore& Get();
  static bool Running();
  static void Start(std::string dataFolder);
  static void Stop();

  // Process-wide tables, filled before main by the modules that own the types.
  static std::unordered_map<std::type_index, Loader>& Loaders();
  static std::unordered_map<std::type_index, BuiltInFactory>& BuiltIns();
  static ReferenceScan& Scan();

  const std::string& DataFolder() const noexcept { return dataFolder_; }
  // The file for a path under the data folder; none when the path leaves the folder.
  std::optional<std::string> FullPath(std::string_view relative) const;
  bool FileExists(std::string_view relative) const;
  // "CV/Intro" or "resources/CV/Intro.txt" -> "resources/CV/Intro.txt" when such a file exists.
  std::optional<std::string> ResolveResource(std::string_view nameOrPath) const;

  TextData* LoadText(std::string_view relative, std::string& error);
  // Path under templates/ (prefix and ".json" optional).
  SceneObject* LoadTemplate(std::string_view path, std::string& error);
  // A typed asset. The path is taken as given when such a file exists, else as a data asset
  // under assets/ with ".json" ("sounds/hit" -> "assets/sounds/hit.json"); one object per
  // type and resolved path. The type's registered loader reads it or, without one, a
  // registered Object type with a factory is read as a JSON record of its fields.
  Object* LoadTyped(std::string_view relative, std::type_index type, std::string& error);
  // The path LoadTyped reads for `relative`.
  std::string ResolveTyped(std::string_view relative) const;
  Object* BuiltIn(std::type_index type);

  std::shared_ptr<AsyncOp> RequestRelease();
  size_t PendingReleases() const noexcept { return pendingReleases_.size(); }
  // The scene-load phase: runs the first `count` requests (those made before the phase).
  void RunReleases(size_t count);
  int ReleaseCount() const noexcept { return releaseCount_; }
  int LoadedCount() const;

  static std::string TemplateKey(std::string_view path);

 private:
  explicit AssetStore(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}
  static std::unique_ptr<Object> ReadRecord(const TypeInfo& type, const TextData& source, std::string& error);

  std::string dataFolder_;
  std::unordered_map<std::string, std::unique_ptr<Object>> texts_;
  std::unordered_map<std::string, std::unique_ptr<Object>> typed_;  // key: type name + '\n' + path
  std::unordered_map<std::string, Ref<SceneObject>> templates_;
  std::unordered_map<std::type_index, std::unique_ptr<Object>> builtIns_;
  std::vector<std::string> loadingTemplates_;  // the chain being loaded, for cycles
  std::vector<std::shared_ptr<ManualAsyncOp>> pendingReleases_;
  int releaseCount_ = 0;
};

}  // namespace engine
