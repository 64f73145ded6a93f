#pragma once

#include "engine/fsm/Param.h"

namespace engine {

class Action;
class SceneObject;

// Which object an action works on: option 0 the machine's owner, 1 the object parameter's
// current value (which may be empty: the action then does nothing in that call).
struct OwnerObject {
  int option = 0;
  ObjectParam gameObject;

  static OwnerObject Owner() { return OwnerObject(); }
  static OwnerObject Given(SceneObject* object) {
    OwnerObject o;
    o.option = 1;
    o.gameObject = ObjectParam(Ref<SceneObject>(object));
    return o;
  }

  // Null when option 1 names no (or a destroyed) object.
  SceneObject* Resolve(const Action& action) const;
};

}  // namespace engine
