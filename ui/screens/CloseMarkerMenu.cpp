/*
 * Looks up the marker menu through the target when the state is entered; a missing menu is skipped
 * and the action still finishes.
 */
#include "ui/screens/CloseMarkerMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/MapMarkerMenu.h"

REFLECT_ACTION(CloseMarkerMenu, engine::Action) {
  REFLECT_FIELD(target);
}

void CloseMarkerMenu::Reset() { target = engine::OwnerObject(); }

void CloseMarkerMenu::OnEnter() {
  if (MapMarkerMenu* menu = FSMUtility::GetSafe<MapMarkerMenu>(target, *this)) menu->Close();
  Finish();
}
