/*
 * Logs the object's name once for each of its components on entry, then finishes.
 */
#include "actions/data/RemoveAllComponents.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(RemoveAllComponents, engine::Action) {
  REFLECT_FIELD(gameObject);
}

void RemoveAllComponents::Reset() { gameObject = engine::ObjectParam(); }

void RemoveAllComponents::OnEnter() {
  // With no object nothing is logged, but the action still finishes.
  if (engine::SceneObject* object = gameObject.Get()) {
    for (const auto& component : object->Components()) {
      Log(engine::LogLevel::Info, component->Object().name);
    }
  }
  Finish();
}
