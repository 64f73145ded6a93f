/*
 * Feeds three kinds of contact into one test, Touched, which filters the other object, stores it
 * and looks for damage on its machine. Because trigger stay is among them, an object that remains
 * in a trigger is tested again at each stay notice and can send the event repeatedly, while a
 * collision is tested only when it begins. The three listeners are started and stopped together.
 */
#include "actions/contacts/ReceivedDamage.h"

#include "actions/contacts/ContactFilter.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(ReceivedDamage, engine::Action) {
  REFLECT_FIELD(collideTag);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(fsmName);
  REFLECT_FIELD(storeGameObject);
  REFLECT_FIELD(ignoreAcid);
  REFLECT_FIELD(ignoreWater);
}

void ReceivedDamage::Reset() {
  collideTag = engine::StringParam::None();
  sendEvent = engine::EventRef();
  fsmName = engine::StringParam();
  storeGameObject = engine::ObjectParam();
  ignoreAcid = engine::BoolParam();
  ignoreWater = engine::BoolParam();
}

void ReceivedDamage::OnEnter() {
  using engine::ContactPhase2D;
  collisionEnter_.Start(*this, ContactPhase2D::Begin, [] { return ContactPhase2D::Begin; },
                        [this](const engine::Contact2D& contact) {
                          if (engine::SceneObject* other = contact.OtherObject()) Touched(*other);
                        });
  triggerEnter_.Start(*this, ContactPhase2D::Begin, [] { return ContactPhase2D::Begin; },
                      [this](engine::Shape2D& other) { Touched(other.Object()); });
  triggerStay_.Start(*this, ContactPhase2D::Stay, [] { return ContactPhase2D::Stay; },
                     [this](engine::Shape2D& other) { Touched(other.Object()); });
}

void ReceivedDamage::OnExit() {
  collisionEnter_.Stop();
  triggerEnter_.Stop();
  triggerStay_.Stop();
}

std::string ReceivedDamage::ErrorCheck() { return contacts::OwnerBodyOrColliderCheck(&Owner()); }

void ReceivedDamage::Touched(engine::SceneObject& other) {
  if (!contacts::TagMatches(collideTag, other)) return;
  // Applied on top of the tag filter: with collideTag "Acid" and ignoreAcid true, nothing passes.
  if (ignoreAcid.Value() && other.tag == "Acid") return;
  if (ignoreWater.Value() && other.tag == "Water Surface") return;
  const engine::Ref<engine::SceneObject> touched(&other);
  // Stored before damage is looked up, so the parameter can hold a harmless object; only the event
  // signals damage.
  storeGameObject.SetValue(touched);
  const engine::Machine* dealer = FSMUtility::LocateFSM(&other, fsmName.Value());
  if (dealer == nullptr) return;
  const engine::Variable* damage = dealer->Variables().Find("damageDealt", engine::VarType::Int);
  // A missing variable, a value that is not an int and a value of 0 or less all end here: 1 sends
  // the event, 0 and -1 do not.
  if (damage == nullptr || damage->Get().AsInt().value_or(0) <= 0) return;
  storeGameObject.SetValue(touched);
  SendEvent(sendEvent);
}
