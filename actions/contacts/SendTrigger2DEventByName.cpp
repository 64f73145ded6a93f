/*
 * Sends an event, named by a string, to a chosen target when a trigger contact passes the tag and
 * layer filter. OnEnter registers the handler and OnExit removes it.
 */
#include "actions/contacts/SendTrigger2DEventByName.h"

#include "actions/contacts/ContactFilter.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SendTrigger2DEventByName, engine::Action) {
  REFLECT_FIELD(eventTarget);
  REFLECT_FIELD(trigger);
  REFLECT_FIELD(collideTag);
  REFLECT_FIELD(collideLayer);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(storeCollider);
}

void SendTrigger2DEventByName::Reset() {
  eventTarget = engine::EventTarget();
  trigger = engine::ContactPhase2D::Begin;
  collideTag = engine::StringParam::None();
  collideLayer = engine::IntParam::None();
  sendEvent = engine::StringParam();
  storeCollider = engine::ObjectParam();
}

void SendTrigger2DEventByName::OnEnter() {
  // The list is chosen from trigger at entry; changing trigger afterwards mutes the handler until
  // the next entry.
  listener_.Start(*this, trigger, [this] { return trigger; }, [this](engine::Shape2D& other) {
    engine::SceneObject& object = other.Object();
    if (!contacts::Matches(collideTag, collideLayer, object)) return;
    storeCollider.SetValue(engine::Ref<engine::SceneObject>(&object));
    // The event is built from the name at each passing contact, so a changed name counts from the
    // next one. The object is already stored by then.
    SendEvent(eventTarget, engine::EventRef(sendEvent.Value()));
  });
}

void SendTrigger2DEventByName::OnExit() { listener_.Stop(); }

std::string SendTrigger2DEventByName::ErrorCheck() { return contacts::OwnerBodyOrColliderCheck(&Owner()); }
