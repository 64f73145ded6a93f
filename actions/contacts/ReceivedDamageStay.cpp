/*
 * Passes objects that begin to touch the owner, by collision or by trigger, to Touched, which
 * filters them, stores them and sends the event if they carry the named machine. Both listeners
 * run from OnEnter to OnExit.
 */
#include "actions/contacts/ReceivedDamageStay.h"

#include "actions/contacts/ContactFilter.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(ReceivedDamageStay, engine::Action) {
  REFLECT_FIELD(collideTag);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(fsmName);
  REFLECT_FIELD(storeGameObject);
  REFLECT_FIELD(ignoreAcid);
}

void ReceivedDamageStay::Reset() {
  collideTag = engine::StringParam::None();
  sendEvent = engine::EventRef();
  fsmName = engine::StringParam();
  storeGameObject = engine::ObjectParam();
  ignoreAcid = engine::BoolParam();
}

void ReceivedDamageStay::OnEnter() {
  using engine::ContactPhase2D;
  // Both the tag and the acid test read the other collider's object.
  collisionEnter_.Start(*this, ContactPhase2D::Begin, [] { return ContactPhase2D::Begin; },
                        [this](const engine::Contact2D& contact) {
                          // A contact without an other collider is dropped, since there is no
                          // object to test.
                          if (engine::Shape2D* other = contact.OtherCollider()) Touched(other->Object());
                        });
  triggerEnter_.Start(*this, ContactPhase2D::Begin, [] { return ContactPhase2D::Begin; },
                      [this](engine::Shape2D& other) { Touched(other.Object()); });
}

void ReceivedDamageStay::OnExit() {
  collisionEnter_.Stop();
  triggerEnter_.Stop();
}

std::string ReceivedDamageStay::ErrorCheck() { return contacts::OwnerBodyOrColliderCheck(&Owner()); }

void ReceivedDamageStay::Touched(engine::SceneObject& other) {
  if (!contacts::TagMatches(collideTag, other)) return;
  if (ignoreAcid.Value() && other.tag == "Acid") return;
  const engine::Ref<engine::SceneObject> touched(&other);
  // Stored as soon as the filters pass, so the parameter also changes for objects that lack the
  // machine and send no event.
  storeGameObject.SetValue(touched);
  // Having the machine is enough: none of its variables is read, so no damage amount can hold the
  // event back.
  if (!FSMUtility::ContainsFSM(&other, fsmName.Value())) return;
  storeGameObject.SetValue(touched);
  SendEvent(sendEvent);
}
