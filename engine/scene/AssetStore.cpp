/*
 * Loads files under one data folder on request and hands the same object to later requests for the
 * same key. Texts are the base layer: a typed asset is made from its file's TextData, so loading
 * one also fills the text table. Templates bypass that table and are built in a staging scene
 * before they join the world's asset scene. A failed load returns null with the reason in the
 * error string. While the store runs, unused texts and typed assets leave only in a release pass,
 * queued by RequestRelease and carried out by RunReleases.
 */
#include "engine/scene/AssetStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
// Above scene in the layering, used on purpose: data-folder paths from files and callers
// reach the file system only through platform's safe join and readers. Files stands on
// core alone, so no cycle comes of it.
#include "engine/platform/Files.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/VisitReferences.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TextData.h"

namespace engine {

namespace {

// Holds null before Start and after Stop; Running tests exactly this.
std::unique_ptr<AssetStore>& TheStore() {
  static std::unique_ptr<AssetStore> store;
  return store;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Strips leading slashes only: "//a/b/" becomes "a/b/".
std::string_view TrimSlashes(std::string_view s) {
  while (!s.empty() && s.front() == '/') s.remove_prefix(1);
  return s;
}

}  // namespace

// Dereferences without a check, so Start must have run first.
AssetStore& AssetStore::Get() { return *TheStore(); }
bool AssetStore::Running() { return TheStore() != nullptr; }

// Starting again destroys the previous store and the assets it owns. The registration tables are
// separate statics and survive.
void AssetStore::Start(std::string dataFolder) { TheStore().reset(new AssetStore(std::move(dataFolder))); }

void AssetStore::Stop() { TheStore().reset(); }

// A function-local static is built on first call, so modules that register during static
// initialisation find a ready table whatever their order.
std::unordered_map<std::type_index, AssetStore::Loader>& AssetStore::Loaders() {
  static std::unordered_map<std::type_index, Loader> loaders;
  return loaders;
}

std::unordered_map<std::type_index, AssetStore::BuiltInFactory>& AssetStore::BuiltIns() {
  static std::unordered_map<std::type_index, BuiltInFactory> factories;
  return factories;
}

// An empty function until someone assigns one; RunReleases then falls back to ScanWorld.
AssetStore::ReferenceScan& AssetStore::Scan() {
  static ReferenceScan scan;
  return scan;
}

// Leading slashes go first, so "/assets/a.json" is taken as relative to the data folder, not as an
// absolute path.
std::optional<std::string> AssetStore::FullPath(std::string_view relative) const {
  return Files::SafeJoin(dataFolder_, TrimSlashes(relative));
}

bool AssetStore::FileExists(std::string_view relative) const {
  auto full = FullPath(relative);
  return full && Files::FileExists(*full);
}

std::optional<std::string> AssetStore::ResolveResource(std::string_view nameOrPath) const {
  std::string rel(TrimSlashes(nameOrPath));
  if (rel.rfind("resources/", 0) != 0) rel = "resources/" + rel;
  if (FileExists(rel)) return rel;
  // By name: the first file (in name order) whose name without extension matches.
  auto folder = FullPath(Files::DirectoryName(rel));
  if (!folder || !Files::FolderExists(*folder)) return std::nullopt;
  // Keeps an extension the caller wrote: a failed request for "Intro.txt" does not fall back to
  // "Intro.json", whose bare name is "Intro".
  const std::string stem = Files::FileName(rel);
  std::vector<std::string> matches;
  // With an error code, a folder that cannot be opened gives an empty range instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(*folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string file = entry.path().filename().string();
    if (Files::FileNameWithoutExtension(file) == stem) matches.push_back(file);
  }
  if (matches.empty()) return std::nullopt;
  // Directory iteration has no defined order. Sorting makes the choice repeatable: "Intro.json"
  // wins over "Intro.txt".
  std::sort(matches.begin(), matches.end());
  return Files::DirectoryName(rel) + "/" + matches.front();
}

TextData* AssetStore::LoadText(std::string_view relative, std::string& error) {
  // The trimmed path is the key, so "/a.txt" and "a.txt" share one entry.
  const std::string key(TrimSlashes(relative));
  if (auto it = texts_.find(key); it != texts_.end() && it->second) return static_cast<TextData*>(it->second.get());
  auto full = FullPath(key);
  if (!full) {
    error = "Asset path \"" + key + "\" is not a path inside the data folder";
    return nullptr;
  }
  auto bytes = Files::ReadAllBytes(*full);
  if (!bytes) {
    error = "Asset \"" + key + "\" cannot be read: " + bytes.status.message;
    return nullptr;
  }
  auto text = std::make_unique<TextData>(key, std::move(*bytes.value));
  // Taken before the move empties `text`. The object stays at this address when the map rehashes,
  // until the entry is erased.
  TextData* out = text.get();
  texts_[key] = std::move(text);
  return out;
}

// Brings every accepted spelling to one key: "Enemies/Crawler" and
// "templates/Enemies/Crawler.json" both give the latter, so they share a cache entry and are
// matched in cycle detection.
std::string AssetStore::TemplateKey(std::string_view path) {
  std::string key(TrimSlashes(path));
  if (key.rfind("templates/", 0) != 0) key = "templates/" + key;
  if (!EndsWith(key, ".json")) key += ".json";
  return key;
}

SceneObject* AssetStore::LoadTemplate(std::string_view path, std::string& error) {
  const std::string key = TemplateKey(path);
  // The table holds a Ref, not ownership; an entry whose Ref tests false is built again.
  if (auto it = templates_.find(key); it != templates_.end() && it->second) return it->second.Get();
  // Writing a template reference calls back into this method, so a key still in the list means the
  // template needs itself. A naming B naming A reports "A -> B -> A", where endless recursion
  // would follow otherwise.
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), key) != loadingTemplates_.end()) {
    std::string chain;
    for (const std::string& k : loadingTemplates_) chain += k + " -> ";
    error = "Template cycle: " + chain + key;
    return nullptr;
  }
  auto full = FullPath(key);
  if (!full) {
    error = "Template path \"" + key + "\" is not a path inside the data folder";
    return nullptr;
  }
  auto text = Files::ReadAllText(*full);
  if (!text) {
    error = "Template \"" + key + "\" cannot be read: " + text.status.message;
    return nullptr;
  }
  auto file = SceneFile::Parse(*text, key, SceneFile::Kind::Template, error);
  if (!file) return nullptr;

  // Pushed only once parsing has succeeded and popped right after Build, before its result is
  // tested, so no failure return leaves a stale key that would look like a cycle later.
  loadingTemplates_.push_back(key);
  // Built in a private scene without lifecycle so that a refused template leaves nothing;
  // the finished root then moves to the asset scene.
  Scene staging(key, -1, Scene::Kind::Assets);
  const bool built = file->Build(staging, error);
  loadingTemplates_.pop_back();
  if (!built) return nullptr;
  SceneObject* root = staging.RootObjects().front();
  // Must happen before `staging` goes out of scope at the return.
  root->MoveToScene(World::AssetScene());
  templates_[key] = Ref<SceneObject>(root);
  return root;
}

std::string AssetStore::ResolveTyped(std::string_view relative) const {
  std::string path(TrimSlashes(relative));
  // A file that exists as given wins over the one under assets/. An empty path returns at once and
  // never becomes "assets/.json".
  if (path.empty() || FileExists(path)) return path;
  std::string data = path.rfind("assets/", 0) == 0 ? path : "assets/" + path;
  if (!EndsWith(data, ".json")) data += ".json";
  // When neither file exists the path comes back as asked, so the error names what the caller
  // wrote.
  return FileExists(data) ? data : path;
}

Object* AssetStore::LoadTyped(std::string_view relative, std::type_index type, std::string& error) {
  const std::string path = ResolveTyped(relative);
  // The type is part of the key because one file may be read as several types, each with its own
  // object.
  const std::string key = std::string(type.name()) + '\n' + path;
  if (auto it = typed_.find(key); it != typed_.end() && it->second) return it->second.get();
  auto loader = Loaders().find(type);
  // Without a loader of its own, a registered Object type with a factory is a data asset: a
  // JSON record of its fields.
  const TypeInfo* record = nullptr;
  if (loader == Loaders().end()) {
    record = TypeRegistry::Instance().Find(type);
    if (record == nullptr || !record->IsObjectType() || !record->CanCreate()) {
      error = "Asset \"" + path + "\": no loader for the asked type";
      return nullptr;
    }
  }
  // The text stays cached even if reading it as the asked type fails below.
  TextData* source = LoadText(path, error);
  if (source == nullptr) return nullptr;
  // `record` is null only when a loader was found, so the iterator is not dereferenced at end().
  std::unique_ptr<Object> made = record == nullptr ? loader->second(*source, error) : ReadRecord(*record, *source, error);
  if (!made) {
    // Covers a loader that returns null without giving a reason.
    if (error.empty()) error = "Asset \"" + path + "\" cannot be read as the asked type";
    return nullptr;
  }
  made->name = path;
  Object* out = made.get();
  typed_[key] = std::move(made);
  return out;
}

std::unique_ptr<Object> AssetStore::ReadRecord(const TypeInfo& type, const TextData& source, std::string& error) {
  InstancePtr value = type.Create();
  Object* object = value ? type.ToObject(value.get()) : nullptr;
  if (object == nullptr) {
    error = "Asset \"" + source.name + "\": the type " + std::string(type.Name()) + " cannot be made";
    return nullptr;
  }
  // Ownership passes from the InstancePtr to the unique_ptr only after ToObject has succeeded;
  // until then the InstancePtr still frees the value.
  value.release();
  std::unique_ptr<Object> made(object);
  // FromObject turns the Object pointer back into the type's own pointer, which goes with the
  // TypeInfo in the Instance.
  const JsonReadResult read = Json::Read(source.Text(), engine::Instance(&type, type.FromObject(*made)));
  if (!read) {
    error = "Asset \"" + source.name + "\" is not a " + std::string(type.Name()) + " record: " + read.message;
    return nullptr;
  }
  return made;
}

Object* AssetStore::BuiltIn(std::type_index type) {
  // Presence of the entry decides, not its value, so the factory runs at most once per type in a
  // store's life.
  if (auto it = builtIns_.find(type); it != builtIns_.end()) return it->second.get();
  auto factory = BuiltIns().find(type);
  if (factory == BuiltIns().end()) return nullptr;
  std::unique_ptr<Object> made = factory->second();
  Object* out = made.get();
  builtIns_[type] = std::move(made);
  return out;
}

namespace {

// What live objects and templates hold: every reference in a stored field of their components,
// and on through the fields of the assets so found (an animation library naming its sprite
// collections).
void ScanWorld(std::unordered_set<const Object*>& inUse) {
  std::vector<Object*> pending;
  auto note = [&](Object& referenced) {
    // insert reports true only the first time, so each object is queued once and assets that refer
    // to each other in a circle still end the walk.
    if (inUse.insert(&referenced).second) pending.push_back(&referenced);
  };
  for (SceneObject* object : World::AllObjects(true)) {
    for (const auto& component : object->Components()) VisitReferences(*component, note);
  }
  while (!pending.empty()) {
    Object* asset = pending.back();
    pending.pop_back();
    // Components and scene objects count as in use but are not followed; the loop above visits the
    // components of the world's objects.
    if (dynamic_cast<Component*>(asset) == nullptr && dynamic_cast<SceneObject*>(asset) == nullptr) {
      VisitReferences(*asset, note);
    }
  }
}

}  // namespace

// The queue and the caller share the operation. Nothing is released until RunReleases reaches it.
std::shared_ptr<AsyncOp> AssetStore::RequestRelease() {
  auto op = std::make_shared<ManualAsyncOp>();
  pendingReleases_.push_back(op);
  return op;
}

// Serves the oldest requests with a single scan. With three queued and a count of 2, two finish
// and the third waits for a later pass. A count of 0, or an empty queue, does no scan and does not
// raise the release count.
void AssetStore::RunReleases(size_t count) {
  count = std::min(count, pendingReleases_.size());
  if (count == 0) return;
  // Copied out and erased from the queue before any Finish, so a request made meanwhile joins the
  // queue without disturbing this pass.
  std::vector<std::shared_ptr<ManualAsyncOp>> ops(pendingReleases_.begin(), pendingReleases_.begin() + long(count));
  pendingReleases_.erase(pendingReleases_.begin(), pendingReleases_.begin() + long(count));
  std::unordered_set<const Object*> inUse;
  if (Scan()) {
    Scan()(inUse);
  } else {
    ScanWorld(inUse);
  }
  // Texts and typed assets that no serialised field holds and that are not marked to survive
  // go; templates and built-ins stay (they are definitions, not loaded content).
  auto release = [&](std::unordered_map<std::string, std::unique_ptr<Object>>& table) {
    // Being the source of a typed asset does not by itself keep a text: it needs the flag or a
    // reference found by the scan.
    std::erase_if(table, [&](const auto& entry) {
      const Object* o = entry.second.get();
      return o == nullptr || (!HasFlag(o->flags, ObjectFlags::SurviveAssetRelease) && !inUse.contains(o));
    });
  };
  release(typed_);
  // A typed asset may hold its source text; texts go after them.
  release(texts_);
  ++releaseCount_;
  // Last, so that whoever sees completion finds the tables and the count already updated.
  for (auto& op : ops) op->Finish();
}

int AssetStore::LoadedCount() const {
  // A typed asset counts twice while its source text is still loaded. Built-ins are not counted.
  int n = int(texts_.size() + typed_.size());
  for (const auto& [key, ref] : templates_) n += ref ? 1 : 0;
  return n;
}

}  // namespace engine
