/*
 * Probes the owner's sides once for each begin contact that passes the layer test, with no work
 * between contacts, so the bools hold the last result until the next probe. OnEnter looks up the
 * owner's collider and registers the handler, which picks the layer for Probe; OnExit removes it.
 */
#include "actions/contacts/CheckCollisionSideEnter.h"

#include "actions/contacts/SideProbe.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckCollisionSideEnter, engine::Action) {
  REFLECT_FIELD(topHit);
  REFLECT_FIELD(rightHit);
  REFLECT_FIELD(bottomHit);
  REFLECT_FIELD(leftHit);
  REFLECT_FIELD(topHitEvent);
  REFLECT_FIELD(rightHitEvent);
  REFLECT_FIELD(bottomHitEvent);
  REFLECT_FIELD(leftHitEvent);
  REFLECT_FIELD(otherLayer);
  REFLECT_FIELD(otherLayerNumber);
  REFLECT_FIELD(ignoreTriggers);
}

static_assert(CheckCollisionSideEnter::RAYCAST_LENGTH == contacts::SideRayLength);

void CheckCollisionSideEnter::OnEnter() {
  col2d_ = engine::Ref<engine::Shape2D>(Owner().Get<engine::Shape2D>());
  constexpr auto begin = engine::ContactPhase2D::Begin;
  listener_.Start(*this, begin, [] { return begin; }, [this](const engine::Contact2D& contact) {
    if (otherLayer) {
      Probe(otherLayerNumber);
      return;
    }
    const engine::SceneObject* other = contact.OtherObject();
    // The contact is tested by layer name but the rays get the number 8, so a change to the
    // terrain layer concerns both lines.
    if (other == nullptr || engine::Physics2D::LayerName(other->Layer()) != "Terrain") return;
    Probe(8);
  });
}

void CheckCollisionSideEnter::OnExit() { listener_.Stop(); }

void CheckCollisionSideEnter::Probe(int layer) {
  const engine::Shape2D* collider = col2d_.Get();
  if (collider == nullptr) return;
  // Cleared before the rays so that no side stays true from an earlier contact. Without a collider
  // this is not reached and the old values remain.
  for (engine::BoolParam* hit : {&topHit, &rightHit, &bottomHit, &leftHit}) hit->SetValue(false);
  contacts::ProbeSides(*this, *collider, {true, true, true, true}, layer, ignoreTriggers.Value(),
                       {{&topHit, &rightHit, &bottomHit, &leftHit},
                        {&topHitEvent, &rightHitEvent, &bottomHitEvent, &leftHitEvent}});
}
