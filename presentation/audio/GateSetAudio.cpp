/*
 * Starts both blends, with the same transition time, when an object tagged Player enters the
 * trigger; a missing snapshot skips only its own blend, and leaving blends nothing back.
 */
#include "presentation/audio/GateSetAudio.h"

#include "engine/audio/Snapshot.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(GateSetAudio, engine::Component) {
  REFLECT_FIELD(atmosSnapshot);
  REFLECT_FIELD(enviroSnapshot);
  REFLECT_FIELD(transitionTime);
}

void GateSetAudio::OnTriggerBegin(engine::Shape2D& other) {
  if (other.Object().tag != "Player") return;
  if (engine::Snapshot* s = atmosSnapshot.Get()) s->BlendTo(transitionTime);
  if (engine::Snapshot* s = enviroSnapshot.Get()) s->BlendTo(transitionTime);
}
