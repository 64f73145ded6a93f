/*
 * Keeps enabled parts at the position chosen by one shared flag: the setter moves them at once,
 * and a part disabled at that moment catches up in OnEnable.
 */
#include "ui/hud/HudScalePositioner.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(HudScalePositioner, engine::Component) {
  REFLECT_FIELD(reducedPosition);
  REFLECT_FIELD(largePosition);
}

void HudScalePositioner::SetIsReduced(bool value) {
  _isReduced = value;
  for (HudScalePositioner* part : _activeObjs) part->Place();
}

void HudScalePositioner::OnEnable() {
  _activeObjs.insert(this);
  Place();
}

void HudScalePositioner::OnDisable() { _activeObjs.erase(this); }

void HudScalePositioner::Place() { Transform().SetLocalPosition(_isReduced ? reducedPosition : largePosition); }
