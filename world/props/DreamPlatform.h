#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
class StateAnimator;
}  // namespace engine
class TriggerEnterEvent;

// A platform of the dream that shows itself when the hero reaches its inner area and hides
// when the hero leaves its outer one; or, with `showOnEnable`, shows on each enabling.
class DreamPlatform final : public engine::Component {
 public:
  engine::Ref<TriggerEnterEvent> outerCollider;
  engine::Ref<TriggerEnterEvent> innerCollider;
  // With the states "Show" and "Hide".
  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<engine::SoundClip> activateSound;
  engine::Ref<engine::SoundClip> deactivateSound;
  bool visible = false;
  bool showOnEnable = false;

  void Show();
  void Hide();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  void OnInnerEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  void OnOuterExited(engine::Shape2D& collider, engine::SceneObject& sender);

  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<TriggerEnterEvent> subscribedInner_;
  engine::Ref<TriggerEnterEvent> subscribedOuter_;
};
