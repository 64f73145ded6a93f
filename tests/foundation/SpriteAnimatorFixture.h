#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/support/SpriteClips.h"
#include "tests/support/TestWorld.h"

namespace spriteanimtest {

// The sprite id the sprite shows before any animator drives it: no clip frame uses it.
constexpr int Untouched = 31;

// A world with one collection of 32 sprites (id i is named "s<i>") and one started animator on
// a sprite. Clip frame i shows sprite id i, so the sprite's id is the shown frame index.
class AnimatorTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SpriteAnimator::Set_g_Paused(false);
    library = std::make_unique<SpriteAnimation>();
    // Clip pointers must stay put while tests add clips.
    library->clips.reserve(16);
    engine::SceneObject& sheet = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
    collection = &sheet.AddComponent<engine::SpriteCollectionData>();
    collection->collectionName = "Sheet";
    for (int i = 0; i < 32; ++i) {
      engine::SpriteDefinition d;
      d.name = "s" + std::to_string(i);
      collection->AddDefinition(d);
    }
    animator = &MakeAnimator("Hero", sprite);
  }

  void TearDown() override {
    SpriteAnimator::Set_g_Paused(false);
    EngineTest::TearDown();
    library.reset();
  }

  // A sprite with an animator, started by one frame.
  SpriteAnimator& MakeAnimator(const std::string& name, engine::ToolkitSprite*& spriteOut) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    spriteOut = &object.AddComponent<engine::ToolkitSprite>();
    EXPECT_TRUE(spriteOut->SetSprite(collection, Untouched));
    SpriteAnimator& made = object.AddComponent<SpriteAnimator>();
    made.library = library.get();
    Frames(1);
    return made;
  }

  SpriteAnimationClip Clip(const std::string& name, int frameCount, float fps, SpriteAnimationClip::WrapMode wrap,
                           std::set<int> triggers = {}, int loopStart = 0) {
    SpriteAnimationClip clip = testsupport::MakeClip(name, collection, frameCount, fps, wrap, triggers);
    clip.loopStart = loopStart;
    return clip;
  }

  // Adds a clip to the library before its first lookup.
  SpriteAnimationClip* AddClip(SpriteAnimationClip clip) {
    library->clips.push_back(std::move(clip));
    return &library->clips.back();
  }

  // Records the single slots and the clip-changed notice as text, in the order they happen.
  void Record(SpriteAnimator& a) {
    auto name = [](const SpriteAnimationClip* c) { return c != nullptr ? c->name : std::string("-"); };
    a.AnimationChanged.Add([this, name](SpriteAnimator*, SpriteAnimationClip* from, SpriteAnimationClip* to) {
      heard.push_back("clip " + name(from) + ">" + name(to));
    });
    a.AnimationEventTriggered = [this](SpriteAnimator*, SpriteAnimationClip*, int frame) {
      heard.push_back("event " + std::to_string(frame));
    };
    a.AnimationCompleted = [this, name](SpriteAnimator*, SpriteAnimationClip* clip) {
      heard.push_back("done " + name(clip));
    };
    a.FrameChanged = [this](SpriteAnimator*, SpriteAnimationClip*, int from, int to) {
      heard.push_back("frame " + std::to_string(from) + ">" + std::to_string(to));
    };
  }

  std::vector<std::string> TakeHeard() {
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }

  // One frame of `seconds`, through the hub.
  void Step(double seconds) { Frames(1, seconds); }

  engine::SpriteCollectionData* collection = nullptr;
  engine::ToolkitSprite* sprite = nullptr;
  SpriteAnimator* animator = nullptr;
  std::unique_ptr<SpriteAnimation> library;
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

}  // namespace spriteanimtest
