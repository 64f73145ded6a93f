/*
 * Takes a platform from hanging through its fall to rest. While it hangs, a hero landing on top
 * runs LandBounce, which moves the sprite and not the body. VinePlatformCut begins the fall by
 * switching off respondOnLand and arming enemyDetector. Land ends it, reached from the landing
 * detector's event or, for an acid lander, from the height check in OnFrame. It sets activated,
 * the flag that the save handler reads; restoring a saved true value goes straight to the end
 * state without calling Land.
 */
#include "world/platforms/VinePlatform.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

#include "combat/HealthManager.h"
#include "combat/HitInstance.h"
#include "persistence/PersistentBoolItem.h"
#include "presentation/GameCameras.h"
#include "world/platforms/PlatformSound.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(VinePlatform, engine::Component) {
  REFLECT_FIELD(platformSprite);
  REFLECT_FIELD(activatedSprite);
  REFLECT_FIELD(collider);
  REFLECT_FIELD(playerLandSound);
  REFLECT_FIELD(playerLandParticles);
  REFLECT_FIELD(playerLandAnimCurve);
  REFLECT_FIELD(playerLandAnimLength);
  REFLECT_FIELD(respondOnLand);
  REFLECT_FIELD(landingDetector);
  REFLECT_FIELD(landSound);
  REFLECT_FIELD(landParticles);
  REFLECT_FIELD(slamEffect);
  REFLECT_FIELD(enemyDetector);
  REFLECT_FIELD(acidLander);
  REFLECT_FIELD(acidTargetY);
  REFLECT_FIELD(acidSplashSound);
  REFLECT_FIELD(acidSplashPrefab);
  REFLECT_METHOD(Land);
}

namespace {

constexpr int TerrainLayer = 8;
constexpr int HeroLayer = 9;

void SetDetectorActive(const engine::Ref<TriggerEnterEvent>& detector, bool active) {
  if (TriggerEnterEvent* d = detector.Get()) d->Object().SetActive(active);
}

}  // namespace

void VinePlatform::OnCreate() {
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  // Before the item's own start: it must find the handlers, never fall back to a machine.
  if (PersistentBoolItem* persistent = Object().Get<PersistentBoolItem>()) {
    persistent->OnGetSaveState.Add(*this, [this](bool& value) { OnGetSaveState(value); });
    persistent->OnSetSaveState.Add(*this, [this](bool value) { OnSetSaveState(value); });
  }
}

void VinePlatform::OnStart() {
  // An acid lander takes no landing events, because OnFrame compares its height with acidTargetY
  // and calls Land itself.
  if (TriggerEnterEvent* detector = landingDetector.Get(); detector != nullptr && !acidLander) {
    detector->OnTriggerEntered.Add(*this, &VinePlatform::OnLandingDetected);
    // Kept apart from the public field, so that OnDestroy removes the handler from the detector it
    // was added to even if landingDetector has been pointed elsewhere since.
    landingSubscribed = landingDetector;
  }
  if (TriggerEnterEvent* detector = enemyDetector.Get()) {
    detector->OnTriggerEntered.Add(*this, &VinePlatform::OnEnemyDetected);
    enemySubscribed = enemyDetector;
    // Armed only while the platform falls.
    detector->Object().SetActive(false);
  }
}

void VinePlatform::OnDestroy() {
  // The reporters hold plain listeners: ones that outlive the platform must forget it.
  if (TriggerEnterEvent* d = landingSubscribed.Get())
    d->OnTriggerEntered.Remove(*this, &VinePlatform::OnLandingDetected);
  if (TriggerEnterEvent* d = enemySubscribed.Get()) d->OnTriggerEntered.Remove(*this, &VinePlatform::OnEnemyDetected);
  landingSubscribed = engine::Ref<TriggerEnterEvent>();
  enemySubscribed = engine::Ref<TriggerEnterEvent>();
}

void VinePlatform::OnGetSaveState(bool& value) { value = activated; }

void VinePlatform::OnSetSaveState(bool value) {
  // Stored for false as well, so a restored false makes the platform count as not landed, though
  // no object is switched back.
  activated = value;
  if (!value) return;
  // Shows the landed state by swapping sprites and turning off the detector and collider. Land is
  // not used here, since it would replay the sounds, shake and particles and could move the
  // platform.
  if (engine::SceneObject* sprite = platformSprite.Get()) sprite->SetActive(false);
  if (engine::SceneObject* sprite = activatedSprite.Get()) sprite->SetActive(true);
  SetDetectorActive(landingDetector, false);
  if (engine::Shape2D* own = collider.Get()) own->SetEnabled(false);
}

void VinePlatform::OnLandingDetected(engine::Shape2D& /*collider*/, engine::SceneObject& /*sender*/) { Land(); }

void VinePlatform::OnEnemyDetected(engine::Shape2D& other, engine::SceneObject& /*sender*/) {
  // Looks on the touched collider's own object only; one without a HealthManager there is left
  // alone.
  if (HealthManager* health = other.Object().Get<HealthManager>()) {
    // The call has no form without a direction yet; 0 stands for none.
    health->Die(0.0f, AttackTypes::Splatter, false);
  }
}

void VinePlatform::OnFrame() {
  // Once landed, the bottom sits at acidTargetY and would pass the height test on every frame;
  // activated keeps Land from running again.
  if (!acidLander || activated) return;
  const engine::Shape2D* own = collider.Get();
  if (own != nullptr && own->Bounds().Min().y <= acidTargetY) Land();
}

void VinePlatform::OnContactBegin(const engine::Contact2D& collision) {
  const engine::SceneObject* other = collision.OtherObject();
  const engine::Shape2D* otherCollider = collision.OtherCollider();
  if (other == nullptr || otherCollider == nullptr) return;
  const engine::Shape2D* own = collider.Get();
  // Counts as a landing only when the hero's lowest point is level with or above this collider's
  // top: with the top at 4, a hero whose bottom is at 4 bobs the platform and one at 3.9 does not.
  // A side or underside touch goes on to the checks for falling.
  if (respondOnLand && other->Layer() == HeroLayer && own != nullptr &&
      otherCollider->Bounds().Min().y >= own->Bounds().Max().y) {
    // A landing during a bob must stop the old routine and put the sprite back before the new one
    // starts. LandBounce takes the sprite's current position as its rest, so a sprite still raised
    // would settle too high.
    if (landRoutine.IsRunning()) StopRoutine(landRoutine);
    landRoutine = engine::RoutineHandle();
    if (landReturnAction) landReturnAction();
    landRoutine = StartRoutine(LandBounce());
    return;
  }
  // Falling: only terrain and the hero stop it; it passes through everything else.
  const engine::Body2D* falling = body.Get();
  // Only a body that is not Kinematic goes further; Cut makes the vine's body Dynamic, and Land
  // makes this platform's body Kinematic again.
  if (falling == nullptr || falling->Type() == engine::BodyType2D::Kinematic) return;
  if (other->Layer() == TerrainLayer || other->Layer() == HeroLayer) return;
  if (engine::Shape2D* mine = collision.Collider()) {
    // Ignores this one pair of shapes, so the falling platform goes through the object while both
    // still collide with others.
    engine::Physics2D::IgnoreCollision(*mine, *collision.OtherCollider(), true);
  }
}

engine::Routine VinePlatform::LandBounce() {
  platformsound::PlaySound(audioSource.Get(), playerLandSound);
  if (engine::ParticleEmitter* particles = playerLandParticles.Get()) particles->Play();
  engine::SceneObject* sprite = platformSprite.Get();
  if (sprite == nullptr) {
    if (landReturnAction) landReturnAction();
    landRoutine = engine::RoutineHandle();
    co_return;
  }
  // Held as a reference that is looked up again on each use, because the sprite may be destroyed
  // between frames while the bob or the stored return action still points at it.
  const engine::Ref<engine::Transform> moved(&sprite->Transform());
  const engine::Vec3 rest = sprite->Transform().Position();
  // Stored in a member so that code outside the routine can undo a bob that is stopped halfway,
  // when the routine's own last lines do not run.
  landReturnAction = [moved, rest] {
    if (engine::Transform* t = moved.Get()) t->SetPosition(rest);
  };
  // With the default curve and a length of 0.5, an elapsed time of 0.25 samples the curve at 0.5
  // and lifts the sprite by 1 unit. A length of zero or less skips the loop, so the division is
  // never reached with it.
  for (float elapsed = 0.0f; elapsed < playerLandAnimLength; elapsed += engine::Time::Delta()) {
    engine::Transform* t = moved.Get();
    if (t == nullptr) break;
    const float lift = playerLandAnimCurve.Evaluate(elapsed / playerLandAnimLength);
    t->SetPosition(engine::Vec3(rest.x, rest.y + lift, rest.z));
    co_await engine::NextFrame{};
  }
  if (landReturnAction) landReturnAction();
  landRoutine = engine::RoutineHandle();
}

void VinePlatform::StopLandBounce() {
  // VinePlatformCut calls this as it releases the platform. The bob writes world positions around
  // a fixed rest point, so left running it would hold the sprite at the old height while the body
  // falls.
  if (!landRoutine.IsRunning()) return;
  StopRoutine(landRoutine);
  landRoutine = engine::RoutineHandle();
  // A bob cut short would leave the sprite off its platform for good.
  if (landReturnAction) landReturnAction();
}

void VinePlatform::Land() {
  platformsound::PlaySound(audioSource.Get(), landSound);
  const engine::Shape2D* own = collider.Get();
  if (acidLander) {
    platformsound::PlaySound(audioSource.Get(), acidSplashSound);
    const engine::Vec3 at = Transform().Position();
    // Measured before the platform moves, so the splash appears where the bottom is at that
    // moment. Without a collider the object's own y stands in.
    const float bottom = own != nullptr ? own->Bounds().Min().y : at.y;
    if (const engine::SceneObject* splash = acidSplashPrefab.Get()) {
      engine::Instantiate(*splash, nullptr, engine::Vec3(at.x, bottom, at.z), engine::Quat());
    }
    // Shifts the object by the distance its bottom is off target. With the origin at 12, the
    // bottom at 9.5 and acidTargetY at 10, y becomes 12.5, which takes back an overshoot of half a
    // unit.
    Transform().SetPosition(engine::Vec3(at.x, at.y + (acidTargetY - bottom), at.z));
  } else {
    if (GameCameras* cameras = GameCameras::instance()) {
      if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent("AverageShake");
    }
    for (const engine::Ref<engine::ParticleEmitter>& entry : landParticles) {
      engine::ParticleEmitter* particles = entry.Get();
      // Entries under an inactive object are skipped, so a template can switch off single effects.
      if (particles != nullptr && particles->Object().ActiveInTree()) particles->Play();
    }
    if (engine::SceneObject* slam = slamEffect.Get()) slam->SetActive(true);
  }
  if (engine::Body2D* b = body.Get()) {
    // Changing the type stops the fall, but a Kinematic body still moves by its velocity, so that
    // is cleared as well.
    b->SetType(engine::BodyType2D::Kinematic);
    b->SetVelocity(engine::Vec2());
    // A spin picked up on the way down would otherwise turn the landed platform for ever.
    b->SetAngularVelocity(0.0f);
  }
  // Disarms the crushing again, so that an enemy walking into a resting platform is not killed.
  SetDetectorActive(enemyDetector, false);
  activated = true;
}
