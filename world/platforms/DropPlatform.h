#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
struct Contact2D;
}  // namespace engine
class SpriteAnimator;

// A platform that gives way under the hero: shortly after a landing from above it drops, stays
// down a while and rises again. Landings while it is away are ignored.
class DropPlatform : public engine::Component {
 public:
  engine::Ref<SpriteAnimator> spriteAnimator;
  std::string idleAnim = "Idle Small";
  std::string dropAnim = "Drop Small";
  std::string raiseAnim = "Raise Small";
  engine::Ref<engine::SoundClip> landSound;
  engine::Ref<engine::SoundClip> dropSound;
  engine::Ref<engine::SoundClip> flipUpSound;
  engine::Ref<engine::SceneObject> strikeEffect;
  engine::Ref<engine::Shape2D> collider;

  void OnCreate() override;
  void OnStart() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  void Idle();
  engine::Routine Flip();

  engine::RoutineHandle flipRoutine;
  engine::Ref<engine::SoundSource> audioSource;
};
