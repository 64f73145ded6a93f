#pragma once

#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/SpriteDefinition.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"

namespace testsupport {

// A collection "Sheet" of `sprites` sprites named "s0", "s1" and so on, on an object in the asset scene
// so that no lifecycle runs on it.
inline engine::SpriteCollectionData& MakeSheet(int sprites) {
  engine::SceneObject& sheet = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
  auto& collection = sheet.AddComponent<engine::SpriteCollectionData>();
  collection.collectionName = "Sheet";
  for (int i = 0; i < sprites; ++i) {
    engine::SpriteDefinition definition;
    definition.name = "s" + std::to_string(i);
    collection.AddDefinition(definition);
  }
  return collection;
}

// A clip of `frameCount` frames from `collection`. Frame i shows sprite i, or i modulo `sprites`
// when the collection holds fewer sprites than the clip has frames; frames in `triggers` raise
// the frame event.
inline SpriteAnimationClip MakeClip(const std::string& name, engine::Ref<engine::SpriteCollectionData> collection,
                                    int frameCount, float fps, SpriteAnimationClip::WrapMode wrap,
                                    const std::set<int>& triggers = {}, int sprites = 0) {
  SpriteAnimationClip clip;
  clip.name = name;
  clip.fps = fps;
  clip.wrapMode = wrap;
  for (int i = 0; i < frameCount; ++i) {
    SpriteAnimationFrame frame;
    frame.spriteCollection = collection;
    frame.spriteId = sprites > 0 ? i % sprites : i;
    frame.triggerEvent = triggers.count(i) != 0;
    clip.frames.push_back(frame);
  }
  return clip;
}

}  // namespace testsupport
