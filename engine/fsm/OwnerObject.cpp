/*
 * Picks the object an action works on; any option other than 0 reads the object parameter.
 */
#include "engine/fsm/OwnerObject.h"

#include "engine/fsm/Action.h"
#include "engine/reflect/Reflect.h"

REFLECT_RECORD(engine::OwnerObject) {
  REFLECT_FIELD(option);
  REFLECT_FIELD(gameObject);
}

namespace engine {

SceneObject* OwnerObject::Resolve(const Action& action) const {
  if (option == 0) return &action.Owner();
  return gameObject.Get();
}

}  // namespace engine
