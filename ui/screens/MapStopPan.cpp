/*
 * Passes the stop to the GameMap found through the target, and finishes in the same step even when
 * there is none.
 */
#include "ui/screens/MapStopPan.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/GameMap.h"

REFLECT_ACTION(MapStopPan, engine::Action) {
  REFLECT_FIELD(target);
}

void MapStopPan::Reset() { target = engine::OwnerObject(); }

void MapStopPan::OnEnter() {
  if (GameMap* map = FSMUtility::GetSafe<GameMap>(target, *this)) map->StopPan();
  Finish();
}
