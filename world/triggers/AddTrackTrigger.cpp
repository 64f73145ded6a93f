/*
 * Makes sure the resolved target carries a TrackTriggerObjects, so that actions reading that
 * component can find one. The action finishes on entry in every case, including when the target
 * resolves to nothing.
 */
#include "world/triggers/AddTrackTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "world/triggers/TrackTriggerObjects.h"

REFLECT_ACTION(AddTrackTrigger, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(skipIfPresent);
}

void AddTrackTrigger::Reset() {
  target = engine::OwnerObject();
  skipIfPresent = engine::BoolParam(true);
}

void AddTrackTrigger::OnEnter() {
  engine::SceneObject* object = target.Resolve(*this);
  if (object != nullptr && object->Get<TrackTriggerObjects>() == nullptr) object->AddComponent<TrackTriggerObjects>();
  Finish();
}
