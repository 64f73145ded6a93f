/*
 * On entering the state, hides the stored object's prompt marker, clears the reference and
 * finishes in the same call.
 */
#include "world/props/HidePromptMarker.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "world/props/PromptMarker.h"

REFLECT_ACTION(HidePromptMarker, engine::Action) { REFLECT_FIELD(storedObject); }

void HidePromptMarker::Reset() { storedObject = engine::ObjectParam(engine::Ref<engine::SceneObject>()); }

void HidePromptMarker::OnEnter() {
  if (engine::SceneObject* stored = storedObject.Get()) {
    if (PromptMarker* marker = stored->Get<PromptMarker>()) {
      marker->Hide();
      // Cleared only after a marker was hidden; an object without a PromptMarker stays stored.
      storedObject.SetValue(engine::Ref<engine::SceneObject>());
    }
  }
  Finish();
}
