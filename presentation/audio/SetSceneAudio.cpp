/*
 * Asks each assigned snapshot to blend in when the component starts, all over the same transition
 * time; an unassigned one is skipped without affecting the others.
 */
#include "presentation/audio/SetSceneAudio.h"

#include "engine/audio/Snapshot.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SetSceneAudio, engine::Component) {
  REFLECT_FIELD(atmosSnapshot);
  REFLECT_FIELD(enviroSnapshot);
  REFLECT_FIELD(actorSnapshot);
  REFLECT_FIELD(transitionTime);
}

void SetSceneAudio::OnStart() {
  for (const engine::Ref<engine::Snapshot>* snapshot : {&atmosSnapshot, &enviroSnapshot, &actorSnapshot}) {
    if (engine::Snapshot* s = snapshot->Get()) s->BlendTo(transitionTime);
  }
}
