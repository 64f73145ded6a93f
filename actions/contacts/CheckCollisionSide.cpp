/*
 * Stay contacts start the probing and the side bools keep it going between them. OnEnter settles
 * which sides are watched and registers the contact handler; the handler and OnFrame both lead to
 * Probe, which hands the sides, bools and events to contacts::ProbeSides. OnExit removes the
 * handler.
 */
#include "actions/contacts/CheckCollisionSide.h"

#include "actions/contacts/SideProbe.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckCollisionSide, engine::Action) {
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

// Stops the build when the two lengths differ, so they have to be changed together.
static_assert(CheckCollisionSide::RAYCAST_LENGTH == contacts::SideRayLength);

void CheckCollisionSide::Reset() {
  checkUp = false;
  checkRight = false;
  checkDown = false;
  checkLeft = false;
}

void CheckCollisionSide::OnEnter() {
  col2d_ = engine::Ref<engine::Shape2D>(Owner().Get<engine::Shape2D>());
  // Worked out once per entry: a bool or event given later in the state does not add its side.
  checkUp = !topHit.IsNone() || !topHitEvent.IsEmpty();
  checkRight = !rightHit.IsNone() || !rightHitEvent.IsEmpty();
  checkDown = !bottomHit.IsNone() || !bottomHitEvent.IsEmpty();
  checkLeft = !leftHit.IsNone() || !leftHitEvent.IsEmpty();
  constexpr auto stay = engine::ContactPhase2D::Stay;
  listener_.Start(*this, stay, [] { return stay; }, [this](const engine::Contact2D& contact) {
    // With otherLayer set, the contact's own layer is not tested here; otherLayerNumber goes to
    // ProbeSides through ProbedLayer.
    if (!otherLayer) {
      const engine::SceneObject* other = contact.OtherObject();
      if (other == nullptr || other->Layer() != 8) return;
    }
    Probe();
  });
}

void CheckCollisionSide::OnFrame() {
  // Once all four bools are false, nothing is cast until the next stay contact.
  if (topHit.Value() || rightHit.Value() || bottomHit.Value() || leftHit.Value()) Probe();
}

void CheckCollisionSide::OnExit() { listener_.Stop(); }

void CheckCollisionSide::Probe() {
  const engine::Shape2D* collider = col2d_.Get();
  if (collider == nullptr) return;
  contacts::ProbeSides(*this, *collider, {checkUp, checkRight, checkDown, checkLeft}, ProbedLayer(),
                       ignoreTriggers.Value(),
                       {{&topHit, &rightHit, &bottomHit, &leftHit},
                        {&topHitEvent, &rightHitEvent, &bottomHitEvent, &leftHitEvent}});
}
