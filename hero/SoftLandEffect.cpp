/*
 * Each enabling plays one landing, picked by the player data's `environmentType`. OnEnable clears
 * what an earlier use left, arms `recycleTimer` and then turns on at most one child effect.
 * OnFrame runs the timer down and hands the object back to the pool, so an enabling that shows
 * nothing ends the same way.
 */
#include "hero/SoftLandEffect.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

void SoftLandEffect::OnEnable() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  if (!audioSource) audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  // A reused object may still have the child of its last landing active, so all four are switched
  // off before one is chosen.
  for (const auto* child : {&dustEffects, &grassEffects, &boneEffects, &splash}) {
    if (engine::SceneObject* c = child->Get()) c->SetActive(false);
  }
  // Armed before the early return below; an enabling during scene entry is recycled too.
  recycleTimer = 1.0f;
  // During scene entry the hero is placed by the gate, not landing.
  const HeroController* hero = HeroController::SilentInstance();
  if (hero == nullptr || !hero->isHeroInPosition) return;
  auto show = [](const engine::Ref<engine::SceneObject>& child) {
    if (engine::SceneObject* c = child.Get()) c->SetActive(true);
  };
  // Without player data the type counts as 0 and takes the default branch, dust with the soft
  // clip.
  switch (pd != nullptr ? pd->environmentType : 0) {
    case 1:
      show(grassEffects);
      PlayOnce(softLandClip);
      recycleTimer = std::max(recycleTimer, 1.4f);
      break;
    case 2:
      show(boneEffects);
      PlayOnce(softLandClip);
      break;
    case 3:
      PlayOnce(wetLandClip);
      break;
    case 5:
      break;
    case 6:
      PlayOnce(wetLandClip);
      show(splash);
      if (engine::Random::Int(1, 100) > 50 && splash) {
        engine::Transform& t = splash->Transform();
        // Mirrors by the sign of x alone, so the size is kept. The flip stays on the child between
        // uses, and a second one undoes it: 1, -1, 1.
        const engine::Vec3 s = t.LocalScale();
        t.SetLocalScale({-s.x, s.y, s.z});
      }
      break;
    default:
      show(dustEffects);
      PlayOnce(softLandClip);
      break;
  }
}

void SoftLandEffect::PlayOnce(const engine::Ref<engine::SoundClip>& clip) {
  if (engine::SoundSource* source = audioSource.Get(); source != nullptr && clip) source->PlayOnce(clip);
}

void SoftLandEffect::OnFrame() {
  if (recycleTimer <= 0.0f) {
    ObjectPoolExtensions::Recycle(&Object());
  } else {
    recycleTimer -= engine::Time::Delta();
  }
}

REFLECT_TYPE(SoftLandEffect, engine::Component) {
  REFLECT_FIELD(dustEffects);
  REFLECT_FIELD(grassEffects);
  REFLECT_FIELD(boneEffects);
  REFLECT_FIELD(splash);
  REFLECT_FIELD(softLandClip);
  REFLECT_FIELD(wetLandClip);
  REFLECT_FIELD_NOSAVE(pd);
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD_NOSAVE(recycleTimer);
}
