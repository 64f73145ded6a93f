/*
 * Sets canPan on the GameMap found through the target; with none found it still finishes, so the
 * machine can go on.
 */
#include "ui/screens/MapStartPan.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/GameMap.h"

REFLECT_ACTION(MapStartPan, engine::Action) {
  REFLECT_FIELD(target);
}

void MapStartPan::Reset() { target = engine::OwnerObject(); }

void MapStartPan::OnEnter() {
  if (GameMap* map = FSMUtility::GetSafe<GameMap>(target, *this)) map->canPan = true;
  Finish();
}
