/*
 * Runs one shake as a routine when an object tagged as the hero enters the trigger.
 * `animateRoutine` is the lock: while it runs, further touches are dropped. Animate fires the
 * particles and the sound first, then plays through either the frame animator or the toolkit
 * animator and waits for its length.
 */
#include "world/props/TouchShake.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "presentation/BasicSpriteAnimator.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"

REFLECT_TYPE(TouchShake, engine::Component) {
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(anim);
  REFLECT_FIELD(toolkitAnim);
  REFLECT_FIELD(particles);
  REFLECT_FIELD(emitParticles);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(audioTable);
}

void TouchShake::OnStart() {
  // The frame animator is kept off between shakes; Animate enables it for the length of one run.
  if (BasicSpriteAnimator* a = anim.Get()) a->SetEnabled(false);
}

void TouchShake::OnTriggerBegin(engine::Shape2D& other) {
  const std::string& tag = other.Object().tag;
  if (tag != "HeroBox" && tag != "Player") return;
  engine::Component* animator = anim.Get();
  if (animator == nullptr) animator = toolkitAnim.Get();
  // The chosen animator may sit on another object, so that object's active state is checked before
  // a shake starts.
  if (animator == nullptr || !animator->Object().ActiveInTree() || animateRoutine.IsRunning()) return;
  animateRoutine = StartRoutine(Animate());
}

engine::Routine TouchShake::Animate() {
  if (engine::ParticleEmitter* p = particles.Get()) p->Emit(emitParticles);
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(audioTable.Get(), audioSourcePrefab.Get(),
                                                      Transform().Position());
  // The frame animator needs the sprite renderer too. With `anim` alone the toolkit branch is
  // tried, and with neither the touch gives only particles and sound.
  if (spriteRenderer && anim) {
    const engine::SpriteDraw* shown = spriteRenderer.Get();
    // Taken before the animator is enabled, since playback changes the shown sprite; putting it
    // back at the end returns the prop to its resting look.
    const engine::Asset<engine::Sprite> sprite = shown->sprite;
    anim->SetEnabled(true);
    co_await engine::NextFrame{};
    // The references are fetched again after each wait, because their objects may be gone by then.
    if (BasicSpriteAnimator* a = anim.Get()) co_await engine::WaitSeconds(a->Length());
    if (BasicSpriteAnimator* a = anim.Get()) a->SetEnabled(false);
    if (engine::SpriteDraw* s = spriteRenderer.Get()) s->sprite = sprite;
  } else if (SpriteAnimator* toolkit = toolkitAnim.Get()) {
    toolkit->PlayFromFrame(0);
    const SpriteAnimationClip* clip = toolkit->CurrentClip();
    co_await engine::WaitSeconds(clip != nullptr ? clip->Duration() : 0.0f);
  }
  // Emptying the handle opens the lock for the next touch.
  animateRoutine = engine::RoutineHandle();
}
