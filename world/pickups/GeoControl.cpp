/*
 * Runs a geo piece from the moment it is enabled until it is recycled. OnEnable counts it, picks
 * its size and undoes what its last use changed. A trigger overlap with the hero or with acid
 * plays an effect and calls Disable, which hides the piece and recycles it once the effect has had
 * its time. If the charm is equipped, the Getter routine switches on attraction, and OnPhysicsStep
 * then pulls the piece to the hero. activeCount is shared by all pieces, and isTracked tells
 * whether this one is in it.
 */
#include "world/pickups/GeoControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "bossrush/BossSceneController.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationManager.h"
#include "presentation/SpriteFlash.h"

REFLECT_RECORD(GeoControl::Size) {
  REFLECT_FIELD(idleAnim);
  REFLECT_FIELD(airAnim);
  REFLECT_FIELD(value);
}

REFLECT_TYPE(GeoControl, engine::Component) {
  REFLECT_FIELD(sizes);
  REFLECT_FIELD(type);
  REFLECT_FIELD(pickupSounds);
  REFLECT_FIELD(pickupVibration);
  REFLECT_FIELD(pickUpVibrationAsset);
  REFLECT_FIELD(acidEffect);
  REFLECT_FIELD(getterBug);
  REFLECT_METHOD(SetFlashing);
  REFLECT_METHOD(Disable);
}

// An engine shut down with pieces still out destroys them without their disable step; the
// count starts again at zero with the next engine (the next test, a restart).
struct GeoControlState {
  static void Reset() { GeoControl::activeCount = 0; }
};

namespace {

// The constant exists for its initialiser, which registers the reset with the engine during static
// initialisation.
const bool geoControlRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"GeoControl", 0, nullptr, &GeoControlState::Reset});
  return true;
}();

// Where the fetching insect holds the piece, in the piece's space.
constexpr engine::Vec3 GetterDestination{-0.06624349f, 0.1932119f, -0.001f};
constexpr float AttractForce = 150.0f;
constexpr float AttractMaxSpeed = 20.0f;

}  // namespace

void GeoControl::OnCreate() {
  engine::SceneObject& o = Object();
  anim = engine::Ref<SpriteAnimator>(o.Get<SpriteAnimator>());
  audio = engine::Ref<engine::SoundSource>(o.Get<engine::SoundSource>());
  renderer = engine::Ref<engine::Renderer>(o.Get<engine::Renderer>());
  body = engine::Ref<engine::Body2D>(o.Get<engine::Body2D>());
  box = engine::Ref<engine::BoxShape>(o.Get<engine::BoxShape>());
  spriteFlash = engine::Ref<SpriteFlash>(o.Get<SpriteFlash>());
  // Remembered because Getter sets the gravity scale to 0 and OnEnable has to restore it on the
  // next use.
  if (const engine::Body2D* b = body.Get()) defaultGravity = b->GravityScale();
  // An assigned asset takes precedence over the vibration data set on the component.
  if (const VibrationDataAsset* asset = pickUpVibrationAsset.Get()) pickupVibration = asset->VibrationData();
}

void GeoControl::OnStart() { hero = engine::Ref<HeroController>(HeroController::instance()); }

void GeoControl::OnEnable() {
  if (BossSceneController::IsBossScene()) {
    // Leaves before the piece is counted, so Untrack finds isTracked false and activeCount stays
    // right.
    ObjectPoolExtensions::Recycle(this);
    return;
  }
  if (!isTracked) {
    isTracked = true;
    ++activeCount;
  }
  // Template data decides the sizes; an empty list gives nothing to read or play, and the
  // piece is worth nothing.
  if (sizes.empty()) {
    engine::Log::Error("GeoControl has no sizes to choose from", &Object());
    size = Size();
  } else {
    // With three sizes, a type of 5 becomes 2 and -1 becomes 0, so the index below is always in
    // range.
    type = engine::Math::Clamp(type, 0, static_cast<int>(sizes.size()) - 1);
    size = sizes[static_cast<size_t>(type)];
    if (SpriteAnimator* a = anim.Get()) a->Play(size.airAnim);
  }
  engine::Transform& t = Transform();
  engine::Vec3 position = t.Position();
  // Spreads the pieces over slightly different depths, so overlapping ones rarely share the same
  // z.
  position.z = engine::Random::Float(0.001f, 0.002f);
  t.SetPosition(position);
  activated = false;
  attracted = false;
  // A handle left from the last time out of the pool names a routine that ended with it.
  getterRoutine = engine::RoutineHandle();
  if (engine::Body2D* b = body.Get()) b->SetGravityScale(defaultGravity);
  if (engine::Renderer* r = renderer.Get()) r->SetEnabled(true);
  if (engine::SceneObject* bug = getterBug.Get()) bug->SetActive(false);
  if (engine::ParticleEmitter* acid = acidEffect.Get()) acid->Object().SetActive(false);
  // Makes the piece solid again after a use in which Getter turned its box into a trigger.
  if (engine::BoxShape* b = box.Get()) b->SetTrigger(false);

  GameManager* gm = GameManager::instance();
  // In these places the piece gets neither the fetching insect nor a new pickup delay.
  if (gm != nullptr && (gm->GetCurrentMapZone() == "COLOSSEUM" || gm->GetSceneNameString() == "Crossroads_38")) return;
  if (gm != nullptr && gm->GetPlayerDataBool("equippedCharm_1")) getterRoutine = StartRoutine(Getter());
  // OnTriggerBegin ignores overlaps that begin before this time.
  pickupStartTime = engine::Time::Now() + pickupStartDelay;
}

void GeoControl::OnDisable() { Untrack(); }

void GeoControl::OnDestroy() { Untrack(); }

void GeoControl::Untrack() {
  // Both OnDisable and OnDestroy come here; the flag makes sure the piece is taken off the count
  // only once.
  if (!isTracked) return;
  isTracked = false;
  --activeCount;
}

void GeoControl::SetFlashing() {
  if (SpriteFlash* flash = spriteFlash.Get()) flash->GeoFlash();
}

void GeoControl::Disable(float waitTime) {
  // Blocks further pickups during the wait, when the piece is hidden but not yet recycled.
  activated = true;
  if (engine::Renderer* r = renderer.Get()) r->SetEnabled(false);
  if (engine::SceneObject* bug = getterBug.Get()) bug->SetActive(false);
  // The object is not deactivated here, which leaves the sound or acid particles time to finish.
  StartRoutine(DisableAfterTime(waitTime));
}

engine::Routine GeoControl::DisableAfterTime(float waitTime) {
  co_await engine::WaitSeconds(waitTime);
  ObjectPoolExtensions::Recycle(this);
}

void GeoControl::OnContactBegin(const engine::Contact2D&) {
  SpriteAnimator* a = anim.Get();
  if (a == nullptr) return;
  SpriteAnimationClip* clip = a->GetClipByName(size.idleAnim);
  if (clip == nullptr) return;
  // Switches from the air clip to the idle clip on a contact; the random first frame keeps pieces
  // that land together from animating in step.
  a->PlayFromFrame(clip, engine::Random::Int(0, static_cast<int>(clip->frames.size())));
}

void GeoControl::OnTriggerBegin(engine::Shape2D& other) {
  if (activated || engine::Time::Now() < pickupStartTime) return;
  const std::string& tag = other.Object().tag;
  float wait = 0.0f;
  if (tag == "HeroBox") {
    if (HeroController* h = hero.Get()) h->AddGeo(size.value);
    VibrationManager::PlayVibrationClipOneShot(pickupVibration, std::nullopt, false, std::string(), false);
    wait = PlayPickupSound();
  } else if (tag == "Acid") {
    // Acid destroys the piece without paying its value to the hero.
    wait = PlayAcid();
  } else {
    return;
  }
  // A Getter still waiting or flying would otherwise show the insect again and switch on
  // attraction for a piece already taken.
  if (getterRoutine) {
    StopRoutine(getterRoutine);
    getterRoutine = engine::RoutineHandle();
  }
  Disable(wait);
}

float GeoControl::PlayPickupSound() {
  engine::SoundSource* source = audio.Get();
  // A wait of 0 means there is no sound to let finish before recycling.
  if (source == nullptr || pickupSounds.empty()) return 0.0f;
  const engine::Ref<engine::SoundClip>& clip =
      pickupSounds[static_cast<size_t>(engine::Random::Int(0, static_cast<int>(pickupSounds.size())))];
  if (!clip) {
    engine::Log::Error("GeoControl encountered missing audio!", &Object());
    return 0.0f;
  }
  source->PlayOnce(clip);
  return clip->Length();
}

float GeoControl::PlayAcid() {
  engine::ParticleEmitter* acid = acidEffect.Get();
  if (acid == nullptr) return 0.0f;
  acid->Object().SetActive(true);
  // Covers the whole emission plus the life of the last particle: a duration of 0.5 and a lifetime
  // of 1 give 1.5 seconds.
  return std::max(0.0f, acid->main.duration + acid->main.startLifetime.Constant());
}

engine::Routine GeoControl::Getter() {
  co_await engine::WaitSeconds(engine::Random::Float(1.0f, 1.7f));
  engine::SceneObject* bug = getterBug.Get();
  if (bug == nullptr) co_return;
  bug->SetActive(true);
  // The insect starts up to 1 unit to either side of its destination and 0.5 to 1.5 units above
  // it.
  const engine::Vec3 start =
      GetterDestination + engine::Vec3(engine::Random::Float(-1.0f, 1.0f), engine::Random::Float(0.5f, 1.5f), 0.0f);
  const float flightTime = engine::Random::Float(0.3f, 0.5f);
  float elapsed = 0.0f;
  while (elapsed < flightTime) {
    // A quarter sine wave makes the insect start fast and slow down on arrival: halfway through
    // the flight time it has covered about 71% of the path.
    const float along = std::sin(elapsed / flightTime * 0.5f * std::numbers::pi_v<float>);
    // Looked up again on each pass, since the insect may have gone while the routine was waiting
    // for the next frame.
    if (engine::SceneObject* b = getterBug.Get()) {
      b->Transform().SetLocalPosition(engine::Vec3::Lerp(start, GetterDestination, engine::Math::Clamp01(along)));
    }
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  // The loop ends without drawing the final position, so the insect is put exactly in place here.
  if (engine::SceneObject* b = getterBug.Get()) b->Transform().SetLocalPosition(GetterDestination);
  // As a trigger without gravity, the piece can pass through solid ground on its way to the hero.
  if (engine::BoxShape* b = box.Get()) b->SetTrigger(true);
  if (engine::Body2D* b = body.Get()) b->SetGravityScale(0.0f);
  attracted = true;
  // Cleared at the end so that OnTriggerBegin does not try to stop a routine that has finished.
  getterRoutine = engine::RoutineHandle();
}

void GeoControl::OnPhysicsStep() {
  if (!attracted) return;
  engine::Body2D* b = body.Get();
  const HeroController* h = hero.Get();
  if (b == nullptr || h == nullptr) return;
  const engine::Vec3 heroPosition = h->Transform().Position();
  const engine::Vec3 position = Transform().Position();
  // Aims half a unit below the hero's position.
  engine::Vec2 pull(heroPosition.x - position.x, heroPosition.y - 0.5f - position.y);
  // Beyond 1 unit the pull has full strength, 150; closer in it shrinks with distance, so at 0.4
  // units the force is 60.
  if (pull.Magnitude() > 1.0f) pull = pull.Normalized();
  b->AddForce(engine::Vec2(pull.x * AttractForce, pull.y * AttractForce));
  const engine::Vec2 velocity = b->Velocity();
  // Limits the speed but keeps the direction: a piece moving at 30 is set back to 20.
  if (velocity.Magnitude() > AttractMaxSpeed) b->SetVelocity(velocity.Normalized() * AttractMaxSpeed);
}
