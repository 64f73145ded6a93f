/*
 * Keeps a list of objects already sent to, which Add checks and extends and OnFrame empties when
 * the period ends.
 */
#include "world/props/LimitSendEvents.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(LimitSendEvents, engine::Component) {
  REFLECT_FIELD(monitorCollider);
  REFLECT_FIELD_NOSAVE(sentList);
  REFLECT_METHOD(Add);
}

void LimitSendEvents::OnEnable() { sentList.clear(); }

void LimitSendEvents::OnFrame() {
  const engine::Shape2D* monitored = monitorCollider.Get();
  if (monitored == nullptr) {
    sentList.clear();
    return;
  }
  const bool state = monitored->Enabled();
  // The state is empty before the first check, so that check clears the list as well; after it,
  // only a change from on to off or back does.
  if (previousColliderState.has_value() && *previousColliderState == state) return;
  previousColliderState = state;
  sentList.clear();
}

bool LimitSendEvents::Add(engine::SceneObject* obj) {
  const engine::Ref<engine::SceneObject> entry(obj);
  if (std::find(sentList.begin(), sentList.end(), entry) != sentList.end()) return false;
  sentList.push_back(entry);
  return true;
}
