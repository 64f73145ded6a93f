/*
 * Overrides one or both local axes of the object when the component's bool is set. One enable runs
 * all such components in GetAll order, so where two write the same axis the later one wins.
 */
#include "ui/screens/SetPosIfPlayerdataBool.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(SetPosIfPlayerdataBool, engine::Component) {
  REFLECT_FIELD(playerDataBool);
  REFLECT_FIELD(setX);
  REFLECT_FIELD(XPos);
  REFLECT_FIELD(setY);
  REFLECT_FIELD(YPos);
  REFLECT_FIELD(onceOnly);
  REFLECT_FIELD(hasSet);
  REFLECT_FIELD(hasChecked);
}

void SetPosIfPlayerdataBool::OnEnable() {
  // Whichever enables first runs its siblings too; each one's flag keeps it to one check.
  for (SetPosIfPlayerdataBool* each : Object().GetAll<SetPosIfPlayerdataBool>()) each->DoSetPosition();
}

void SetPosIfPlayerdataBool::OnDisable() { hasChecked = false; }

void SetPosIfPlayerdataBool::DoSetPosition() {
  if (hasChecked) return;
  // Marked before the tests below, so a bool that is still unset is not read again until the
  // component has been disabled and enabled.
  hasChecked = true;
  if (hasSet && onceOnly) return;
  if (!PlayerData::instance().GetBool(playerDataBool)) return;
  engine::Transform& transform = Transform();
  if (setX) {
    engine::Vec3 local = transform.LocalPosition();
    local.x = XPos;
    transform.SetLocalPosition(local);
  }
  if (setY) {
    engine::Vec3 local = transform.LocalPosition();
    local.y = YPos;
    transform.SetLocalPosition(local);
  }
  // Set even when neither axis is chosen; with onceOnly it blocks later moves.
  hasSet = true;
}
