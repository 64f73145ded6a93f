/*
 * Declares the glob's settings, the engine callbacks that drive it and the private state behind
 * them. Other code can read its progress through Landed and Broken, while its own handlers make
 * the changes.
 */
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"
#include "presentation/audio/AudioEvent.h"
#include "world/triggers/CollisionEnterEvent.h"

namespace engine {
// Forward declarations are enough, since these types appear here only as Ref arguments or
// reference parameters.
class Renderer;
class Shape2D;
class SoundSource;
struct Contact2D;
}  // namespace engine
class SpriteAnimator;
class TriggerEnterEvent;

// A glob that falls, settles where its bottom lands (bursting when it lands over an edge),
// wobbles when touched and bursts in orange blood when struck with the nail.
class GlobControl final : public engine::Component {
 public:
  engine::Ref<engine::Renderer> rend;
  // Range of the random scale, drawn once per enable and used for both x and y, so the proportions
  // hold.
  float minScale = 0.6f;
  float maxScale = 1.6f;
  std::string landAnim = "Glob Land";
  std::string wobbleAnim = "Glob Wobble";
  std::string breakAnim = "Glob Break";
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent breakSound;
  engine::Color bloodColorOverride{1.0f, 0.537f, 0.188f, 1.0f};
  engine::Ref<engine::SceneObject> splatChild;
  // Its bounds place the ground probes; left empty, every landing counts as supported.
  engine::Ref<engine::Shape2D> groundCollider;

  bool Landed() const noexcept { return landed; }
  bool Broken() const noexcept { return broken; }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  void OnCollisionDirectional(CollisionEnterEvent::Direction direction, const engine::Contact2D& collision);
  void OnChildTriggerEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  bool CheckGround() const;
  void Land();
  engine::Routine Burst();

  engine::Ref<SpriteAnimator> anim;
  engine::Ref<CollisionEnterEvent> reporter;
  engine::Ref<TriggerEnterEvent> childTrigger;
  bool landed = false;
  // Turns true as the burst starts, not when its animation ends.
  bool broken = false;
};
