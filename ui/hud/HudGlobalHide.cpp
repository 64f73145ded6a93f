/*
 * Positions HUD parts from two shared flags: a setter stores its flag and places every enabled
 * part again, and a part enabled later places itself from the same flags.
 */
#include "ui/hud/HudGlobalHide.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(HudGlobalHide, engine::Component) {
  REFLECT_FIELD(reducedPos);
  REFLECT_FIELD(reducedScale);
}

void HudGlobalHide::SetIsHidden(bool value) {
  _isHidden = value;
  PlaceAll();
}

void HudGlobalHide::SetIsReduced(bool value) {
  _isReduced = value;
  PlaceAll();
}

void HudGlobalHide::PlaceAll() {
  // Placing moves transforms only, so the set cannot change while it is walked.
  for (HudGlobalHide* part : _activeObjs) part->Place();
}

void HudGlobalHide::OnEnable() {
  _activeObjs.insert(this);
  Place();
}

void HudGlobalHide::OnDisable() {
  _activeObjs.erase(this);
  // When the last enabled part goes, hiding is dropped, so parts enabled afterwards are not
  // hidden; the reduced flag is kept.
  if (_activeObjs.empty()) _isHidden = false;
}

void HudGlobalHide::Place() {
  engine::Transform& transform = Transform();
  if (_isHidden) {
    // Hidden wins over reduced. The scale can stay, since both other branches set it again.
    transform.SetLocalPosition({0.0f, -200.0f, 0.0f});
  } else if (_isReduced) {
    transform.SetLocalPosition({reducedPos.x, reducedPos.y, 0.0f});
    transform.SetLocalScale({reducedScale.x, reducedScale.y, 1.0f});
  } else {
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}
