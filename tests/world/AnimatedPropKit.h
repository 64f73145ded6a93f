#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/world/PropTestKit.h"

namespace worldtest {

// Props with a sprite animator over a small clip library.
class AnimatedPropTest : public PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    SpriteAnimator::Set_g_Paused(false);
    library = std::make_unique<SpriteAnimation>();
    library->clips.reserve(16);  // clip pointers stay put
    engine::SceneObject& sheet = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
    collection = &sheet.AddComponent<engine::SpriteCollectionData>();
    collection->collectionName = "Sheet";
    for (int i = 0; i < 10; ++i) {
      engine::SpriteDefinition definition;
      definition.name = "s" + std::to_string(i);
      collection->AddDefinition(definition);
    }
  }
  void TearDown() override {
    PropTest::TearDown();
    library.reset();
  }
  void AddClip(const std::string& name, int frames, float fps) {
    SpriteAnimationClip clip;
    clip.name = name;
    clip.fps = fps;
    clip.wrapMode = SpriteAnimationClip::WrapMode::Once;
    for (int i = 0; i < frames; ++i) {
      SpriteAnimationFrame frame;
      frame.spriteCollection = collection;
      frame.spriteId = i;
      clip.frames.push_back(frame);
    }
    library->clips.push_back(std::move(clip));
  }
  SpriteAnimator& AddAnimator(engine::SceneObject& object) {
    object.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
    SpriteAnimator& animator = object.AddComponent<SpriteAnimator>();
    animator.library = library.get();
    return animator;
  }

  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;
};

}  // namespace worldtest
