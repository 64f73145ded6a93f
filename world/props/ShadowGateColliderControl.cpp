/*
 * Latches unlocked from PlayerData's hasShadowDash, read at start and again on each event from the
 * register. From then on the hero's dashing flag drives the collider on every physics step.
 * Nothing here sets unlocked back to false, and until it is true the collider is left alone.
 */
#include "world/props/ShadowGateColliderControl.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/EventRegister.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(ShadowGateColliderControl, engine::Component) {
  REFLECT_FIELD(disableCollider);
  REFLECT_FIELD_NOSAVE(unlocked);
}

void ShadowGateColliderControl::OnCreate() {
  eventRegister = engine::Ref<EventRegister>(Object().Get<EventRegister>());
  if (EventRegister* reg = eventRegister.Get()) registerToken_ = reg->OnReceivedEvent.Add(*this, [this] { CheckUnlocked(); });
}

void ShadowGateColliderControl::OnStart() { CheckUnlocked(); }

void ShadowGateColliderControl::OnDestroy() {
  if (EventRegister* reg = eventRegister.Get()) reg->OnReceivedEvent.Remove(registerToken_);
}

void ShadowGateColliderControl::CheckUnlocked() {
  if (PlayerData::instance().hasShadowDash) unlocked = true;
}

void ShadowGateColliderControl::OnPhysicsStep() {
  if (!unlocked) return;
  engine::Shape2D* gate = disableCollider.Get();
  HeroController* hero = HeroController::SilentInstance();
  if (gate == nullptr || hero == nullptr) return;
  // Written on every step, so the gate blocks again on the first step that finds dashing false.
  gate->SetEnabled(!hero->cState->dashing);
}
