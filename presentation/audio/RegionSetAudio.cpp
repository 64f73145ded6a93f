/*
 * Moves the mix between an entry pair and an exit pair of snapshots, with one flag recording which
 * side is current. Begin and stay events share the entry path, and an end event re-arms it.
 */
#include "presentation/audio/RegionSetAudio.h"

#include "engine/audio/Snapshot.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RegionSetAudio, engine::Component) {
  REFLECT_FIELD(atmosSnapshotEnter);
  REFLECT_FIELD(enviroSnapshotEnter);
  REFLECT_FIELD(atmosSnapshotExit);
  REFLECT_FIELD(enviroSnapshotExit);
  REFLECT_FIELD(transitionTime);
  REFLECT_FIELD_NOSAVE(entered);
}

void RegionSetAudio::Enter() {
  if (entered) return;
  if (engine::Snapshot* s = atmosSnapshotEnter.Get()) s->BlendTo(transitionTime);
  if (engine::Snapshot* s = enviroSnapshotEnter.Get()) s->BlendTo(transitionTime);
  entered = true;
}

void RegionSetAudio::OnTriggerBegin(engine::Shape2D&) { Enter(); }
// If one of two objects leaves, the exit blend runs, and the next stay event of the other enters
// again.
void RegionSetAudio::OnTriggerStay(engine::Shape2D&) { Enter(); }

void RegionSetAudio::OnTriggerEnd(engine::Shape2D&) {
  if (!entered) return;
  if (engine::Snapshot* s = atmosSnapshotExit.Get()) s->BlendTo(transitionTime);
  if (engine::Snapshot* s = enviroSnapshotExit.Get()) s->BlendTo(transitionTime);
  entered = false;
}
