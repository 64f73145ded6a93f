/*
 * Plays named animator states for a tuft that can be pushed, cut or switched between calm and
 * windy. OnStart chooses the idle state and whether the tuft reacts at all, and OnSeenChanged
 * keeps track of visibility. OnTriggerBegin checks both along with isCut, then either pushes the
 * tuft or cuts it for good. The cut state is final: later contacts and wind changes return early.
 */
#include "world/props/GrassSpriteBehaviour.h"

#include <cmath>

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "world/props/GrassCut.h"

REFLECT_TYPE(GrassSpriteBehaviour, engine::Component) {
  REFLECT_FIELD(isWindy);
  REFLECT_FIELD(noPushAnimation);
  REFLECT_FIELD(deathParticles);
  REFLECT_FIELD(deathParticlesWindy);
  REFLECT_FIELD(cutEffectPrefab);
  REFLECT_FIELD(pushSounds);
  REFLECT_FIELD(cutSounds);
  REFLECT_FIELD(idleAnimation);
  REFLECT_FIELD(pushAnimation);
  REFLECT_FIELD(cutAnimation);
  REFLECT_FIELD(idleWindyAnimation);
  REFLECT_FIELD(pushWindyAnimation);
  REFLECT_FIELD_NOSAVE(isCut);
  REFLECT_METHOD(SetWindy);
  REFLECT_METHOD(SetNotWindy);
}

void GrassSpriteBehaviour::OnCreate() {
  animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

void GrassSpriteBehaviour::OnStart() {
  // Tufts too far from the play plane still play their idle state but ignore contacts.
  if (std::fabs(Transform().Position().z - 0.004f) > 1.8f) interaction = false;
  if (animator) animator->Play(isWindy ? idleWindyAnimation : idleAnimation);
}

void GrassSpriteBehaviour::OnSeenChanged(bool seen) { visible = seen; }

void GrassSpriteBehaviour::PlayRandom(const std::vector<engine::Ref<engine::SoundClip>>& clips) {
  // With no source or an empty list nothing plays, which also keeps the random index off an empty
  // vector.
  if (!source || clips.empty()) return;
  source->PlayOnce(clips[static_cast<size_t>(engine::Random::Int(0, static_cast<int>(clips.size())))]);
}

void GrassSpriteBehaviour::OnTriggerBegin(engine::Shape2D& other) {
  if (isCut || !interaction || !visible) return;
  if (!GrassCut::ShouldCut(other)) {
    if (!noPushAnimation && animator) animator->Play(isWindy ? pushWindyAnimation : pushAnimation);
    PlayRandom(pushSounds);
    return;
  }
  if (animator) animator->Play(cutAnimation);
  isCut = true;
  // A windy tuft without windy particles falls back to the ordinary ones.
  if (isWindy && deathParticlesWindy) {
    deathParticlesWindy->SetActive(true);
  } else if (deathParticles) {
    deathParticles->SetActive(true);
  }
  PlayRandom(cutSounds);
  if (cutEffectPrefab) {
    const engine::Vec3 own = Transform().Position();
    const engine::Vec3 attacker = other.Transform().Position();
    if (engine::SceneObject* effect = ObjectPool::Spawn(cutEffectPrefab.Get(), (own + attacker) * 0.5f)) {
      engine::Vec3 scale = effect->Transform().LocalScale();
      // Only the sign changes, so the prefab keeps its authored width: 0.8 becomes -0.8 when the
      // blow is level with the tuft or to its right.
      scale.x = attacker.x >= own.x ? -std::fabs(scale.x) : std::fabs(scale.x);
      effect->Transform().SetLocalScale(scale);
    }
  }
}

void GrassSpriteBehaviour::SetWindy() {
  if (isCut) return;
  isWindy = true;
  // Contacts in wind still play push sounds but no longer interrupt the windy idle state.
  noPushAnimation = true;
  if (animator) animator->Play(idleWindyAnimation);
}

void GrassSpriteBehaviour::SetNotWindy() {
  if (isCut) return;
  isWindy = false;
  noPushAnimation = false;
  if (animator) animator->Play(idleAnimation);
}
