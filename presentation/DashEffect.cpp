/*
 * Shows the pieces of a dash effect that suit the ground and hands the object back to its pool
 * when its time is up. OnEnable acts as the reset for each reuse: it hides every child, rearms the
 * timer and then picks the pieces from the environment type in the player data. OnFrame only
 * counts down and recycles.
 */
#include "presentation/DashEffect.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

namespace {

constexpr int kGrass = 1;
constexpr int kBone = 2;
constexpr int kSpaWater = 3;
constexpr int kNone = 6;

void Show(engine::Ref<engine::SceneObject>& object) {
  if (engine::SceneObject* shown = object.Get()) shown->SetActive(true);
}

}  // namespace

void DashEffect::OnEnable() {
  // Fetched once and kept over later reuses; while it is missing, each enable tries again.
  if (pd == nullptr) {
    GameManager* manager = GameManager::instance();
    if (manager != nullptr) pd = manager->playerData;
  }
  if (!audioSource) audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  engine::Transform& own = Transform();
  // A reused object may still have pieces switched on from its last dash over another ground.
  for (int i = 0; i < own.ChildCount(); ++i) {
    if (engine::Transform* child = own.Child(i)) child->Object().SetActive(false);
  }
  // Set before the hero check below, so an effect that shows nothing still returns to the pool.
  recycleTimer = 1.0f;

  const HeroController* hero = HeroController::instance();
  if (hero == nullptr || !hero->isHeroInPosition) return;
  // Without player data the type is 0, which falls to the default: puff and dust.
  const int ground = pd != nullptr ? pd->environmentType : 0;
  switch (ground) {
    case kGrass:
      PlayDashPuff();
      PlayGrass();
      break;
    case kBone:
      PlayDashPuff();
      PlayBone();
      break;
    case kSpaWater:
      // Water replaces the puff, whereas the other grounds add their burst to it.
      PlaySpaEffects();
      break;
    case kNone:
      break;
    default:
      PlayDashPuff();
      PlayDust();
      break;
  }
}

void DashEffect::OnFrame() {
  // Tested before counting, so recycling falls on the frame after the timer runs out: with frames
  // of 0.25 s, four bring it to 0 and the fifth recycles.
  if (recycleTimer <= 0.0f) {
    ObjectPoolExtensions::Recycle(&Object());
  } else {
    recycleTimer -= engine::Time::Delta();
  }
}

void DashEffect::PlayDashPuff() {
  Show(heroDashPuff);
  // Started from frame 0, so a reused puff does not carry on where its last clip stood.
  if (SpriteAnimator* animator = heroDashPuff_anim.Get()) animator->PlayFromFrame(0);
}

void DashEffect::PlayGrass() { Show(dashGrass); }

void DashEffect::PlayBone() { Show(dashBone); }

void DashEffect::PlayDust() { Show(dashDust); }

void DashEffect::PlaySpaEffects() {
  Show(waterCut);
  if (engine::SoundSource* source = audioSource.Get(); source != nullptr && splashClip) source->PlayOnce(splashClip);
}

REFLECT_TYPE(DashEffect, engine::Component) {
  REFLECT_FIELD(heroDashPuff);
  REFLECT_FIELD(dashDust);
  REFLECT_FIELD(dashBone);
  REFLECT_FIELD(dashGrass);
  REFLECT_FIELD(waterCut);
  REFLECT_FIELD(heroDashPuff_anim);
  REFLECT_FIELD(splashClip);
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD(recycleTimer);
  REFLECT_METHOD(PlayDashPuff);
  REFLECT_METHOD(PlayGrass);
  REFLECT_METHOD(PlayBone);
  REFLECT_METHOD(PlaySpaEffects);
  REFLECT_METHOD(PlayDust);
}
