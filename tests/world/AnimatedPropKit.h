/*
 * Gives prop tests a small library of one-shot clips and a way to put an animator on an object. A
 * test fills the library through AddClip, and AddAnimator points animators at it by raw pointer,
 * so the library must outlive them.
 */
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
#include "tests/support/SpriteClips.h"
#include "tests/world/PropTestKit.h"

namespace worldtest {

// Props with a sprite animator over a small clip library.
class AnimatedPropTest : public PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    SpriteAnimator::Set_g_Paused(false);
    library = std::make_unique<SpriteAnimation>();
    // This holds for 16 clips; one more AddClip may move the vector's storage.
    library->clips.reserve(16);  // clip pointers stay put
    collection = &testsupport::MakeSheet(10);
  }
  void TearDown() override {
    // The base goes first, so the library is still there while the room is torn down.
    PropTest::TearDown();
    library.reset();
  }
  void AddClip(const std::string& name, int frames, float fps) {
    library->clips.push_back(testsupport::MakeClip(name, collection, frames, fps, SpriteAnimationClip::WrapMode::Once));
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
