/*
 * Requests one blend on enable and another on disable, both over the same time; with no snapshot
 * assigned for an event, that event requests nothing.
 */
#include "presentation/audio/SnapshotOnActivation.h"

#include "engine/audio/Snapshot.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SnapshotOnActivation, engine::Component) {
  REFLECT_FIELD(activationSnapshot);
  REFLECT_FIELD(deactivationSnapshot);
  REFLECT_FIELD(transitionTime);
}

void SnapshotOnActivation::OnEnable() {
  if (engine::Snapshot* s = activationSnapshot.Get()) s->BlendTo(transitionTime);
}

void SnapshotOnActivation::OnDisable() {
  if (engine::Snapshot* s = deactivationSnapshot.Get()) s->BlendTo(transitionTime);
}
