#include "foundation/SpriteAnimation/SpriteAnimation.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/sprites/SpriteCollectionData.h"

SpriteAnimationClip* SpriteAnimation::GetClipByName(std::string_view clipName) {
  const int id = GetClipIdByName(clipName);
  return id >= 0 ? &clips[size_t(id)] : nullptr;
}

int SpriteAnimation::GetClipIdByName(std::string_view clipName) {
  ValidateLookup();
  auto it = lookup_.find(std::string(clipName));
  // The array may have shrunk since the index was built.
  if (it == lookup_.end() || size_t(it->second) >= clips.size()) return -1;
  return it->second;
}

int SpriteAnimation::GetClipIdByClip(const SpriteAnimationClip* clip) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (&clips[i] == clip) return int(i);
  }
  return -1;
}

SpriteAnimationClip* SpriteAnimation::GetClipById(int id) {
  if (id < 0 || size_t(id) >= clips.size() || clips[size_t(id)].Empty()) return nullptr;
  return &clips[size_t(id)];
}

SpriteAnimationClip* SpriteAnimation::FirstValidClip() {
  for (SpriteAnimationClip& clip : clips) {
    if (clip.Empty()) continue;
    const SpriteAnimationFrame& first = clip.frames.front();
    if (first.spriteCollection && first.spriteId != -1) return &clip;
  }
  return nullptr;
}

void SpriteAnimation::ValidateLookup() {
  if (lookupBuilt_) return;
  lookup_.clear();
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name.empty()) continue;
    lookup_.emplace(clips[i].name, int(i));  // emplace keeps the first of equal names
  }
  lookupBuilt_ = true;
}

REFLECT_TYPE(SpriteAnimation, engine::Object) { REFLECT_FIELD(clips); }

namespace {

using JsonValue = nlohmann::ordered_json;

// A frame names its sprite collection either by the collection's name, among the collections
// loaded at the time, or as {"template": "path"} whose root holds the collection.
engine::SpriteCollectionData* FindCollection(const JsonValue& value, std::string& why) {
  if (value.is_string()) {
    const std::string wanted = value.get<std::string>();
    for (engine::SpriteCollectionData* c : engine::World::FindAllIncludingAssets<engine::SpriteCollectionData>()) {
      if (c->collectionName == wanted) return c;
    }
    why = engine::Format("no sprite collection named '{0}' is loaded", wanted);
    return nullptr;
  }
  if (value.is_object() && value.size() == 1 && value.contains("template") && value["template"].is_string()) {
    const std::string path = value["template"].get<std::string>();
    engine::SceneObject* root = engine::Assets::Template(path);
    if (root == nullptr) {
      why = engine::Format("template '{0}' did not load", path);
      return nullptr;
    }
    if (auto* c = root->Get<engine::SpriteCollectionData>()) return c;
    why = engine::Format("template '{0}' has no sprite collection on its root", path);
    return nullptr;
  }
  why = "a collection is a name or {\"template\": \"path\"}";
  return nullptr;
}

// Clip data file: {"clips": [{"name", "frames": [{"spriteCollection", "spriteId", "triggerEvent",
// "eventInfo", "eventInt", "eventFloat"}], "fps", "loopStart", "wrapMode"}]}, read as records
// (missing members keep their defaults). A collection that cannot be found is logged and
// leaves the frame without one.
void ResolveCollections(SpriteAnimation& library, const JsonValue& root, const std::string& source) {
  const auto clipsIt = root.find("clips");
  if (clipsIt == root.end() || !clipsIt->is_array()) return;
  for (size_t c = 0; c < clipsIt->size() && c < library.clips.size(); ++c) {
    const JsonValue& clipJson = (*clipsIt)[c];
    if (!clipJson.is_object()) continue;
    const auto framesIt = clipJson.find("frames");
    if (framesIt == clipJson.end() || !framesIt->is_array()) continue;
    SpriteAnimationClip& clip = library.clips[c];
    for (size_t f = 0; f < framesIt->size() && f < clip.frames.size(); ++f) {
      const JsonValue& frameJson = (*framesIt)[f];
      if (!frameJson.is_object()) continue;
      const auto collectionIt = frameJson.find("spriteCollection");
      if (collectionIt == frameJson.end() || collectionIt->is_null()) continue;
      std::string why;
      if (engine::SpriteCollectionData* found = FindCollection(*collectionIt, why)) {
        clip.frames[f].spriteCollection = found;
      } else {
        engine::Log::Error(engine::Format("SpriteAnimation {0}: frame {1} of clip '{2}': {3}", source, f, clip.name, why));
      }
    }
  }
}

const bool g_loaderRegistered = [] {
  engine::Assets::RegisterLoader(
      typeid(SpriteAnimation),
      [](const engine::TextData& source, std::string& error) -> std::unique_ptr<engine::Object> {
        auto library = std::make_unique<SpriteAnimation>();
        library->name = source.name;
        if (engine::JsonReadResult read = engine::Json::Read(source.Text(), *library); !read) {
          error = read.message;
          return nullptr;
        }
        ResolveCollections(*library, JsonValue::parse(source.Text(), nullptr, false), library->name);
        library->ValidateLookup();
        return library;
      });
  return true;
}();

}  // namespace
