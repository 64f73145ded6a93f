/*
 * Turns collision notices on the owner into a machine event, filtered by tag and layer. The
 * handler lives from OnEnter to OnExit.
 */
#include "actions/contacts/Collision2dEventLayer.h"

#include "actions/contacts/ContactFilter.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(Collision2dEventLayer, engine::Action) {
  REFLECT_FIELD(collision);
  REFLECT_FIELD(collideTag);
  REFLECT_FIELD(collideLayer);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(storeCollider);
  REFLECT_FIELD(storeForce);
}

void Collision2dEventLayer::Reset() {
  collision = engine::ContactPhase2D::Begin;
  collideTag = engine::StringParam::None();
  collideLayer = engine::IntParam();
  sendEvent = engine::EventRef();
  storeCollider = engine::ObjectParam();
  storeForce = engine::FloatParam();
}

void Collision2dEventLayer::OnEnter() {
  // The phase passed first picks the list the handler joins; the lambda is asked again at each
  // notice. Changing collision from Begin to Stay during the state therefore silences the handler
  // until the next entry.
  listener_.Start(*this, collision, [this] { return collision; }, [this](const engine::Contact2D& contact) {
    engine::SceneObject* other = contact.OtherObject();
    if (other == nullptr || !contacts::Matches(collideTag, collideLayer, *other)) return;
    // Both values are stored before the event goes out, so whatever reacts to it can read them.
    storeCollider.SetValue(engine::Ref<engine::SceneObject>(other));
    storeForce.SetValue(contact.relativeVelocity.Magnitude());
    SendEvent(sendEvent);
  });
}

void Collision2dEventLayer::OnExit() { listener_.Stop(); }

std::string Collision2dEventLayer::ErrorCheck() { return contacts::OwnerBodyOrColliderCheck(&Owner()); }
