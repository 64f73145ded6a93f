/*
 * Forwards asset requests to the running AssetStore and turns its error strings into log lines, so
 * callers only deal with a pointer or null. Registration writes to the store's static tables
 * instead, and so works before a store is started.
 */
#include "engine/scene/Assets.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/AssetStore.h"

namespace engine {

bool Assets::Exists(std::string_view path) { return AssetStore::Get().FileExists(path); }

TextData* Assets::Text(std::string_view path) {
  std::string error;
  TextData* out = AssetStore::Get().LoadText(path, error);
  if (out == nullptr) Log::Error(error);
  return out;
}

SceneObject* Assets::Template(std::string_view path) {
  std::string error;
  SceneObject* out = AssetStore::Get().LoadTemplate(path, error);
  if (out == nullptr) Log::Error(error);
  return out;
}

std::string Assets::ResolveResource(std::string_view nameOrPath) {
  // No match becomes an empty string, which Resource tests in order to answer null without
  // logging.
  return AssetStore::Get().ResolveResource(nameOrPath).value_or(std::string());
}

Object* Assets::LoadTyped(std::string_view path, std::type_index type) {
  std::string error;
  Object* out = AssetStore::Get().LoadTyped(path, type, error);
  if (out == nullptr) Log::Error(error);
  return out;
}

Object* Assets::BuiltInAny(std::type_index type, std::string_view name) {
  // The lookup goes by type alone; the name serves only the log line.
  Object* out = AssetStore::Get().BuiltIn(type);
  if (out == nullptr) Log::Error("No built-in asset of the asked type for \"" + std::string(name) + "\"");
  return out;
}

std::shared_ptr<AsyncOp> Assets::ReleaseUnused() { return AssetStore::Get().RequestRelease(); }
int Assets::ReleaseCount() { return AssetStore::Get().ReleaseCount(); }
int Assets::LoadedCount() { return AssetStore::Get().LoadedCount(); }

// Assignment means that the last loader registered for a type wins. Objects already cached are not
// read again.
void Assets::RegisterLoader(std::type_index type, Loader loader) { AssetStore::Loaders()[type] = std::move(loader); }

void Assets::RegisterBuiltIn(std::type_index type, std::function<std::unique_ptr<Object>()> factory) {
  AssetStore::BuiltIns()[type] = std::move(factory);
}

}  // namespace engine
