/*
 * Reports collisions on the owner as a machine event, filtered by tag alone. One listener is
 * started in OnEnter and stopped in OnExit.
 */
#include "actions/contacts/DetectCollisonDown.h"

#include "actions/contacts/ContactFilter.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(DetectCollisonDown, engine::Action) {
  REFLECT_FIELD(collision);
  REFLECT_FIELD(collideTag);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(storeCollider);
  REFLECT_FIELD(storeForce);
}

void DetectCollisonDown::Reset() {
  collision = engine::ContactPhase2D::Begin;
  collideTag = engine::StringParam::None();
  sendEvent = engine::EventRef();
  storeCollider = engine::ObjectParam();
  storeForce = engine::FloatParam();
}

void DetectCollisonDown::OnEnter() {
  // The handler joins the list of the phase selected at entry. If collision is changed later, the
  // lambda no longer matches that phase and notices are dropped until the state is entered again.
  listener_.Start(*this, collision, [this] { return collision; }, [this](const engine::Contact2D& contact) {
    engine::SceneObject* other = contact.OtherObject();
    if (other == nullptr || !contacts::TagMatches(collideTag, *other)) return;
    // Stored ahead of SendEvent so the event's receivers see this collision's data.
    storeCollider.SetValue(engine::Ref<engine::SceneObject>(other));
    storeForce.SetValue(contact.relativeVelocity.Magnitude());
    SendEvent(sendEvent);
  });
}

void DetectCollisonDown::OnExit() { listener_.Stop(); }

std::string DetectCollisonDown::ErrorCheck() { return contacts::OwnerBodyOrColliderCheck(&Owner()); }
