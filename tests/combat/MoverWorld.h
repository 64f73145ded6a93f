#pragma once

#include <memory>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/support/SpriteClips.h"
#include "tests/support/TestWorld.h"

namespace movertest {

// Clip lengths at 10 frames per second.
constexpr float TurnSeconds = 0.3f;
constexpr float StunSeconds = 0.2f;
constexpr float BatEndSeconds = 0.2f;

// A world without gravity, with one clip library holding every clip the movers play, and
// helpers for terrain and animated objects. Frames are 0.02 s, as are physics steps.
class MoverTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SpriteAnimator::Set_g_Paused(false);
    engine::Physics2D::SetGravity(engine::Vec2(0.0f, 0.0f));
    library = std::make_unique<SpriteAnimation>();
    collection = &testsupport::MakeSheet(4);
    using Wrap = SpriteAnimationClip::WrapMode;
    library->clips.push_back(Clip("Walk", 4, Wrap::Loop));
    library->clips.push_back(Clip("Turn", 3, Wrap::Once));
    library->clips.push_back(Clip("Stun", 2, Wrap::Once));
    library->clips.push_back(Clip("Bat Fly", 4, Wrap::Loop));
    library->clips.push_back(Clip("Bat TurnToFly", 2, Wrap::Once));
    library->clips.push_back(Clip("Bat End", 2, Wrap::Once));
  }

  void TearDown() override {
    engine::Random::ClearScript();
    EngineTest::TearDown();
    library.reset();
  }

  SpriteAnimationClip Clip(const std::string& name, int frameCount, SpriteAnimationClip::WrapMode wrap) {
    return testsupport::MakeClip(name, collection, frameCount, 10.0f, wrap);
  }

  SpriteAnimator& AddAnimator(engine::SceneObject& object) {
    object.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
    SpriteAnimator& animator = object.AddComponent<SpriteAnimator>();
    animator.library = library.get();
    return animator;
  }

  // A kinematic body: only the movers' velocities and placements move it.
  static engine::Body2D& AddKinematicBody(engine::SceneObject& object) {
    engine::Body2D& body = object.AddComponent<engine::Body2D>();
    body.SetType(engine::BodyType2D::Kinematic);
    return body;
  }

  // A static box on `layer` (terrain by default) spanning [left, right] x [bottom, top].
  static engine::SceneObject& Block(float left, float bottom, float right, float top, int layer = 8) {
    engine::SceneObject& o = engine::SceneObject::Create("Block");
    o.SetLayer(layer);
    o.Transform().SetPosition(engine::Vec3((left + right) * 0.5f, (bottom + top) * 0.5f, 0.0f));
    o.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(right - left, top - bottom));
    return o;
  }

  // Built inactive, so that components can be added in order and fields set before creation.
  static engine::SceneObject& Inactive(const std::string& name) {
    return engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  }

  engine::SpriteCollectionData* collection = nullptr;
  std::unique_ptr<SpriteAnimation> library;
};

}  // namespace movertest
