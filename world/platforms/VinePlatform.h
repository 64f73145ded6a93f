#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
class ParticleEmitter;
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
struct Contact2D;
}  // namespace engine
class TriggerEnterEvent;

// A platform hanging on a vine: it bobs when the hero lands on it; once its vine is cut it
// falls, crushing enemies on the way, and stays where it lands, which the room remembers. An
// acid lander sinks to a set height instead.
class VinePlatform : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> platformSprite;
  engine::Ref<engine::SceneObject> activatedSprite;
  engine::Ref<engine::Shape2D> collider;
  engine::Ref<engine::SoundClip> playerLandSound;
  engine::Ref<engine::ParticleEmitter> playerLandParticles;
  engine::Curve playerLandAnimCurve{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
  float playerLandAnimLength = 0.5f;
  bool respondOnLand = true;
  engine::Ref<TriggerEnterEvent> landingDetector;
  engine::Ref<engine::SoundClip> landSound;
  std::vector<engine::Ref<engine::ParticleEmitter>> landParticles;
  engine::Ref<engine::SceneObject> slamEffect;
  engine::Ref<TriggerEnterEvent> enemyDetector;
  bool acidLander = false;
  float acidTargetY = 0.0f;
  engine::Ref<engine::SoundClip> acidSplashSound;
  engine::Ref<engine::SceneObject> acidSplashPrefab;

  // Comes to rest where it is (or, for an acid lander, at the acid's height).
  void Land();
  // Ends a running bob and puts the sprite back where it rests.
  void StopLandBounce();
  bool Activated() const { return activated; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  engine::Routine LandBounce();
  void OnGetSaveState(bool& value);
  void OnSetSaveState(bool value);
  void OnLandingDetected(engine::Shape2D& collider, engine::SceneObject& sender);
  void OnEnemyDetected(engine::Shape2D& collider, engine::SceneObject& sender);

  engine::RoutineHandle landRoutine;
  std::function<void()> landReturnAction;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::Body2D> body;
  bool activated = false;
  // The reporters the handlers were added to, so that they can be taken off again.
  engine::Ref<TriggerEnterEvent> landingSubscribed;
  engine::Ref<TriggerEnterEvent> enemySubscribed;
};
