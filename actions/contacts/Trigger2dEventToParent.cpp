/*
 * Starts a trigger listener on entry and stops it on exit; in between, another object that passes
 * the tag and layer filter is stored and an event is sent through this action's own SendEvent.
 * There is no call to Finish, so one entry can send the event several times.
 */
#include "actions/contacts/Trigger2dEventToParent.h"

#include "actions/contacts/ContactFilter.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(Trigger2dEventToParent, engine::Action) {
  REFLECT_FIELD(trigger);
  REFLECT_FIELD(collideTag);
  REFLECT_FIELD(collideLayer);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(storeCollider);
}

void Trigger2dEventToParent::Reset() {
  trigger = engine::ContactPhase2D::Begin;
  collideTag = engine::StringParam::None();
  collideLayer = engine::IntParam::None();
  sendEvent = engine::EventRef();
  storeCollider = engine::ObjectParam();
}

void Trigger2dEventToParent::OnEnter() {
  listener_.Start(*this, trigger, [this] { return trigger; }, [this](engine::Shape2D& other) {
    engine::SceneObject& object = other.Object();
    if (!contacts::Matches(collideTag, collideLayer, object)) return;
    // Comes first so that the event's receivers see this contact's object and not the previous
    // one.
    storeCollider.SetValue(engine::Ref<engine::SceneObject>(&object));
    SendEvent(sendEvent);
  });
}

// Ends the callbacks' use of the captured `this` once the state is left.
void Trigger2dEventToParent::OnExit() { listener_.Stop(); }

std::string Trigger2dEventToParent::ErrorCheck() { return contacts::OwnerBodyOrColliderCheck(&Owner()); }
