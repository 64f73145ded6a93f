/*
 * Darkens the sprites of an unseen statue and later plays them into view by copying values from
 * one animated template. OnStart prepares the sprites and the shared material, subscribes to the
 * trigger and hides the object. The first trigger entry wakes it and starts Flash, which copies
 * the template's colour and flash amount every frame. FlashApex comes in from the animation while
 * Flash is running and brings up the inspect object and the plaques.
 */
#include "bossrush/BossStatueFlashEffect.h"

#include "bossrush/BossStatue.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteDraw.h"
#include "presentation/SpriteFadeMaterial.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(BossStatueFlashEffect, engine::Component) {
  REFLECT_FIELD(templateSprite);
  REFLECT_FIELD(statueSpritesParent);
  REFLECT_FIELD_NOSAVE(statueSprites);
  REFLECT_FIELD(inspect);
  REFLECT_FIELD(triggerEvent);
  REFLECT_FIELD_NOSAVE(parentStatue);
  REFLECT_FIELD_NOSAVE(animator);
  REFLECT_METHOD(FlashApex);
}

namespace {

// Far below the room, out of view.
constexpr float TemplateDrop = 2000.0f;

}  // namespace

void BossStatueFlashEffect::OnCreate() {
  parentStatue = engine::Ref<BossStatue>(Object().GetInParents<BossStatue>(true));
  animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
}

void BossStatueFlashEffect::OnStart() {
  if (engine::SpriteDraw* t = templateSprite.Get()) {
    engine::Transform& placed = t->Transform();
    // Lowers the template by 2000 units, for example from a local y of 3 to -1997. It stays
    // active, so its animated values can still be read.
    placed.SetLocalPosition(placed.LocalPosition() - engine::Vec3(0.0f, TemplateDrop, 0.0f));
    // Works on a copy, so the flash amount written during the flash does not reach other users of
    // the source material. Without a source material mat stays null and only the colours are
    // driven.
    if (const engine::Material* source = t->SharedMaterial().Get()) mat = engine::Material::Copy(*source, source->name);
  }
  const BossStatue* statue = parentStatue.Get();
  // A statue that was seen before or is always unlocked keeps its sprites untouched and gets no
  // trigger listener, so the flash never starts for it.
  if (statue != nullptr && !statue->StatueState().hasBeenSeen && !statue->isAlwaysUnlocked) {
    if (const engine::SceneObject* parent = statueSpritesParent.Get()) {
      for (engine::SpriteDraw* sprite : parent->GetAllInChildren<engine::SpriteDraw>(false)) {
        sprite->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        if (mat != nullptr) sprite->SetSharedMaterial(engine::Asset<engine::Material>(mat));
        statueSprites.emplace_back(sprite);
      }
    }
    if (TriggerEnterEvent* trigger = triggerEvent.Get()) {
      trigger->OnTriggerEntered.Add(*this, &BossStatueFlashEffect::OnTriggerEntered);
      subscribed_ = true;
    }
  }
  propBlock = engine::PropertyBlock();
  Object().SetActive(false);
}

void BossStatueFlashEffect::OnDestroy() {
  if (!subscribed_) return;
  if (TriggerEnterEvent* trigger = triggerEvent.Get()) {
    trigger->OnTriggerEntered.Remove(*this, &BossStatueFlashEffect::OnTriggerEntered);
  }
  subscribed_ = false;
}

void BossStatueFlashEffect::OnTriggerEntered(engine::Shape2D& /*collider*/, engine::SceneObject& /*sender*/) {
  if (TriggerEnterEvent* trigger = triggerEvent.Get()) {
    // Unsubscribed before anything else, so a second entry cannot start another Flash.
    trigger->OnTriggerEntered.Remove(*this, &BossStatueFlashEffect::OnTriggerEntered);
  }
  subscribed_ = false;
  // Hidden since OnStart, the object is switched on before it starts the routine it hosts.
  Object().SetActive(true);
  bossrush::SetActive(statueSpritesParent, true);
  bossrush::SetActive(inspect, false);
  StartRoutine(Flash());
}

engine::Routine BossStatueFlashEffect::Flash() {
  // Raised before the first wait, so listeners measure their delays from the start of the flash.
  OnFlashBegin.Raise();
  float duration = 0.0f;
  if (engine::StateAnimator* a = animator.Get()) {
    // The template was moved out of view, where an animator culled by visibility could stop
    // updating it.
    a->cullingMode = engine::AnimCullingMode::AlwaysAnimate;
    duration = a->CurrentState(0).length;
  }
  double elapsed = 0.0;
  // Without an animator the duration is 0 and the body still runs once, because 0 <= 0, so the
  // sprites take the template's colour at least one time.
  while (elapsed <= duration) {
    if (const engine::SpriteDraw* t = templateSprite.Get()) {
      for (const engine::Ref<engine::SpriteDraw>& entry : statueSprites) {
        if (engine::SpriteDraw* sprite = entry.Get()) sprite->color = t->color;
      }
      // The animated flash amount is read from the template's own overrides and written to the one
      // material the sprites share, so a single write reaches them all.
      t->GetOverrides(propBlock);
      if (mat != nullptr) mat->SetFloat("_FlashAmount", propBlock.GetFloat("_FlashAmount"));
    }
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  // The animator is stopped only after the last values have been copied.
  if (engine::StateAnimator* a = animator.Get()) a->SetEnabled(false);
  if (const engine::SceneObject* parent = statueSpritesParent.Get()) {
    if (SpriteFadeMaterial* fade = parent->Get<SpriteFadeMaterial>()) fade->FadeBack();
  }
}

void BossStatueFlashEffect::FlashApex() {
  bossrush::SetActive(inspect, true);
  if (BossStatue* statue = parentStatue.Get()) statue->SetPlaquesVisible(true);
}
