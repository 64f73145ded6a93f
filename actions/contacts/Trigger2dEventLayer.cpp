/*
 * Between OnEnter and OnExit, listens for the chosen trigger phase and reports the other objects
 * that pass the tag and layer filter. A match is stored in `storeCollider` and then announced with
 * `sendEvent`; the action does not finish itself, so it can report again.
 */
#include "actions/contacts/Trigger2dEventLayer.h"

#include "actions/contacts/ContactFilter.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(Trigger2dEventLayer, engine::Action) {
  REFLECT_FIELD(trigger);
  REFLECT_FIELD(collideTag);
  REFLECT_FIELD(collideLayer);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(storeCollider);
}

void Trigger2dEventLayer::Reset() {
  trigger = engine::ContactPhase2D::Begin;
  collideTag = engine::StringParam::None();
  collideLayer = engine::IntParam::None();
  sendEvent = engine::EventRef();
  storeCollider = engine::ObjectParam();
}

void Trigger2dEventLayer::OnEnter() {
  listener_.Start(*this, trigger, [this] { return trigger; }, [this](engine::Shape2D& other) {
    engine::SceneObject& object = other.Object();
    if (!contacts::Matches(collideTag, collideLayer, object)) return;
    // Stored before sending, so that a reaction to the event finds the new object.
    storeCollider.SetValue(engine::Ref<engine::SceneObject>(&object));
    SendEvent(sendEvent);
  });
}

// The callbacks given to the listener capture `this`.
void Trigger2dEventLayer::OnExit() { listener_.Stop(); }

std::string Trigger2dEventLayer::ErrorCheck() { return contacts::OwnerBodyOrColliderCheck(&Owner()); }
