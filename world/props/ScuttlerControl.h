#pragma once

#include <string>

#include "combat/IHitResponder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "foundation/IInitialisable.h"
#include "presentation/audio/AudioEvent.h"
#include "world/triggers/CollisionEnterEvent.h"

namespace engine {
class Body2D;
struct Contact2D;
class Shape2D;
class SoundSource;
class Transform;
}  // namespace engine
class GameManager;
class SpriteAnimator;
class TriggerEnterEvent;

// A small harmless creature that flees from the hero and dies from any hit, leaving a corpse
// and a journal entry. The health kind also bursts into droplets and grants a blue mask a
// moment after its death; with the lifeblood charm it runs towards the hero instead.
class ScuttlerControl : public engine::Component, public IHitResponder, public IInitialisable {
 public:
  bool startIdle = false;
  bool startRunning = false;
  std::string killedPDBool = "killedOrangeScuttler";
  std::string killsPDBool = "killsOrangeScuttler";
  std::string newDataPDBool = "newDataOrangeScuttler";
  std::string runAnim = "Run";
  std::string landAnim = "Land";
  engine::Ref<engine::SceneObject> corpsePrefab;
  engine::Ref<engine::SceneObject> splatEffectChild;
  engine::Ref<engine::SceneObject> journalUpdateMsgPrefab;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent bounceSound;
  AudioEvent deathSound1;
  AudioEvent deathSound2;
  engine::Ref<TriggerEnterEvent> heroAlert;
  bool healthScuttler = false;
  engine::Ref<engine::SceneObject> strikeNailPrefab;
  engine::Ref<engine::SceneObject> slashImpactPrefab;
  engine::Ref<engine::SceneObject> fireballHitPrefab;
  engine::Ref<engine::SceneObject> screenFlash;
  engine::Ref<engine::SceneObject> pool;
  engine::Color bloodColor;
  float acceleration = 0.3f;
  float activateDelay = 0.25f;

  engine::Ref<engine::Transform> hero;
  float maxSpeed = 0.0f;
  bool landed = false;
  bool alive = true;
  bool reverseRun = false;
  bool hasAwaken = false;
  bool hasStarted = false;
  engine::RoutineHandle runRoutine;
  engine::RoutineHandle bounceRoutine;
  float rayLength = 0.0f;
  engine::Vec2 rayOrigin;
  engine::Ref<SpriteAnimator> anim;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::SoundSource> source;
  float activateTime = 0.0f;
  engine::Ref<engine::SceneObject> corpse;

  // IInitialisable: the first call prepares the sprites and the corpse.
  bool OnAwake() override;
  bool OnStartInit() override;
  engine::SceneObject& GameObject() override { return Object(); }

  void Hit(HitInstance damageInstance) override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void OnHeroAlert(engine::Shape2D& collider, engine::SceneObject& sender);
  void OnCollisionDirectional(CollisionEnterEvent::Direction direction, const engine::Contact2D& collision);
  void BeginRun();
  void Journal();
  void HealthEffects(const HitInstance& hit, bool& heals);
  engine::Routine Land();
  engine::Routine Run();
  engine::Routine Bounce(float angleMin, float angleMax);
  engine::Routine Heal();
  // The one-time blue mask, granted by the heal or by leaving the room, whichever comes first.
  void GrantHeal();
  void DropHealSubscription();
  void CreateJournalMsg(bool full);
  void SetSourceEnabled(bool enabled);

  float runDirection = 0.0f;
  engine::Ref<TriggerEnterEvent> subscribedAlert;
  engine::Ref<CollisionEnterEvent> subscribedCollision;
  engine::Ref<GameManager> healManager;
  engine::Event<>::Token healToken = 0;
  bool healPending = false;
};
