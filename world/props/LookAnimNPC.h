/*
 * Declares a four-state facing machine, two resting sides and a turn towards each, driven by
 * detector events and a timed clip.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
class Shape2D;
class Transform;
}  // namespace engine
class SpriteAnimator;
class TriggerEnterEvent;

// A character that turns, with its turn clips, to face whoever stands near it.
class LookAnimNPC final : public engine::Component {
 public:
  // Left and Right are at rest; a turning state names the side being turned to and becomes that
  // side once the clip time is over.
  enum class AnimState : int { Left = 0, TurningLeft = 1, Right = 2, TurningRight = 3 };

  std::string leftAnim;
  std::string rightAnim;
  bool defaultLeft = true;
  // Shifts the point that splits left from right along world x, away from the object's own
  // position.
  float centreOffset = 0.0f;
  float limitZ = 0.0f;
  engine::Ref<TriggerEnterEvent> enterDetector;
  engine::Ref<TriggerEnterEvent> exitDetector;
  engine::Ref<engine::Transform> target;

  AnimState State() const noexcept { return state; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  void OnEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  void OnExited(engine::Shape2D& collider, engine::SceneObject& sender);

  AnimState state = AnimState::Left;
  // Engine time at which the current turn ends; read only while `isTurning` is true.
  float turnFinishTime = 0.0f;
  bool isTurning = false;
  engine::Ref<SpriteAnimator> anim;
};
