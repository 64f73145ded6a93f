/*
 * Looks up the menu component on the target and opens it; when the lookup yields null, the action
 * still finishes without opening anything.
 */
#include "ui/screens/OpenMarkerMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/MapMarkerMenu.h"

REFLECT_ACTION(OpenMarkerMenu, engine::Action) {
  REFLECT_FIELD(target);
}

void OpenMarkerMenu::Reset() { target = engine::OwnerObject(); }

void OpenMarkerMenu::OnEnter() {
  if (MapMarkerMenu* menu = FSMUtility::GetSafe<MapMarkerMenu>(target, *this)) menu->Open();
  Finish();
}
