/*
 * Runs the platform through a timed cycle in one routine: OnContactBegin accepts a landing and
 * starts Flip, which waits, drops, stays down, rises and ends in Idle. flipRoutine is the guard
 * that keeps a second landing from starting an overlapping cycle. Idle is both the starting pose
 * and the end of a full cycle, and it is the only place that turns the collider back on.
 */
#include "world/platforms/DropPlatform.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

#include "foundation/Extensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "world/platforms/PlatformSound.h"

REFLECT_TYPE(DropPlatform, engine::Component) {
  REFLECT_FIELD(spriteAnimator);
  REFLECT_FIELD(idleAnim);
  REFLECT_FIELD(dropAnim);
  REFLECT_FIELD(raiseAnim);
  REFLECT_FIELD(landSound);
  REFLECT_FIELD(dropSound);
  REFLECT_FIELD(flipUpSound);
  REFLECT_FIELD(strikeEffect);
  REFLECT_FIELD(collider);
}

namespace {

constexpr int DropPlatformHeroLayer = 9;
constexpr float IdleZ = 0.003f;
constexpr float DownZ = 0.007f;
constexpr double LandDelay = 0.7;
constexpr double DownTime = 1.5;

}  // namespace

void DropPlatform::OnCreate() { audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>()); }

void DropPlatform::OnStart() { Idle(); }

// Restores depth, clip and collider together, undoing what Flip changed.
void DropPlatform::Idle() {
  Extensions::SetPositionZ(Transform(), IdleZ);
  if (SpriteAnimator* animator = spriteAnimator.Get()) animator->Play(idleAnim);
  if (engine::Shape2D* own = collider.Get()) own->SetEnabled(true);
}

void DropPlatform::OnContactBegin(const engine::Contact2D& collision) {
  // A handle whose routine was cut short (the object switched off mid-drop) no longer counts.
  if (flipRoutine.IsRunning()) return;
  const engine::SceneObject* other = collision.OtherObject();
  const engine::Shape2D* otherCollider = collision.OtherCollider();
  const engine::Shape2D* own = collider.Get();
  if (other == nullptr || otherCollider == nullptr || own == nullptr || other->Layer() != DropPlatformHeroLayer) return;
  // Only from above: a hero flush with the top, at the side or below does not count.
  if (!(otherCollider->Bounds().Min().y > own->Bounds().Max().y)) return;
  // With the platform's top at y 2.0, a hero whose lower bound is 2.01 gets here, while one at
  // exactly 2.0 does not.
  flipRoutine = StartRoutine(Flip());
}

engine::Routine DropPlatform::Flip() {
  platformsound::PlaySound(audioSource.Get(), landSound);
  if (engine::SceneObject* effect = strikeEffect.Get()) effect->SetActive(true);
  co_await engine::WaitSeconds(LandDelay);

  // The platform stays solid for 0.7 s after the landing; from here until Idle, through the drop,
  // the wait and the rise, it cannot be stood on.
  if (engine::Shape2D* own = collider.Get()) own->SetEnabled(false);
  platformsound::PlaySound(audioSource.Get(), dropSound);
  if (SpriteAnimator* animator = spriteAnimator.Get()) co_await Extensions::PlayAnimWait(*animator, dropAnim);

  // The depth changes only after the drop clip has played out.
  Extensions::SetPositionZ(Transform(), DownZ);
  co_await engine::WaitSeconds(DownTime);

  platformsound::PlaySound(audioSource.Get(), flipUpSound);
  if (SpriteAnimator* animator = spriteAnimator.Get()) co_await Extensions::PlayAnimWait(*animator, raiseAnim);

  flipRoutine = engine::RoutineHandle();
  Idle();
}
