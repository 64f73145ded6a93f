#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/fsm/Machine.h"

#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/world/PickupsTestKit.h"

namespace engine {
class SpriteCollectionData;
struct Contact2D;
}  // namespace engine

namespace worldtest {

// Platforms under real contacts: a room with the game manager and the pool, one clip library
// holding every platform clip at 10 frames a second, and bodies that move at a set velocity
// without gravity. Frames are 0.02 s, one physics step each.
class PlatformsTest : public PickupsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Built inactive with a solid box of `size` at `position` and a silent sound source.
  static engine::SceneObject& Platform(const std::string& name, engine::Vec2 position, engine::Vec2 size);
  // A weightless dynamic box on `layer` moving at `velocity`.
  static engine::SceneObject& Mover(const std::string& name, engine::Vec2 position, engine::Vec2 size, int layer,
                                    engine::Vec2 velocity);
  // A kinematic nail swing trigger at `position`; its "damages_enemy" machine holds `direction`
  // unless `withMachine` is false.
  static engine::SceneObject& Slash(engine::Vec2 position, float direction, bool withMachine = true);
  // A child of `parent` named `name` with a toolkit sprite and an animator on the library.
  SpriteAnimator& Animator(engine::SceneObject& parent, const std::string& name = "Sprite");
  // The camera hub with its shake machine counting `event`.
  engine::Machine& CameraShake(const std::string& event);
  static int Heard(const engine::Machine& machine);
  // One-shots of the clip called `clip` played on `source`.
  static int Played(const engine::SoundSource& source, const std::string& clip);
  static std::string ClipOf(const SpriteAnimator& animator);
  // Steps frames until `done` holds; answers the game time that took, or -1 after `limit`.
  double RunUntil(const std::function<bool()>& done, double limit = 10.0);
  // A contact as the physics would hand it to `own`'s object, with one point of `normal`.
  static engine::Contact2D ContactBy(engine::Shape2D& own, engine::Shape2D& other, engine::Vec2 normal);

  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;
};

}  // namespace worldtest
