#include "engine/fsm/actions/ActivateObject.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::ActivateObject, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(activate);
  REFLECT_FIELD(resetOnExit);
}

namespace engine {

void ActivateObject::OnEnter() {
  Finish();
  SceneObject* object = gameObject.Resolve(*this);
  touched_ = Ref<SceneObject>(object);
  // Deactivating our own object stops this machine: nothing may run after SetActive then.
  if (object != nullptr) object->SetActive(activate.Value());
}

void ActivateObject::OnExit() {
  if (!resetOnExit) return;
  if (SceneObject* object = touched_.Get()) object->SetActive(!activate.Value());
}

}  // namespace engine
