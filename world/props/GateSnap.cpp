#include "world/props/GateSnap.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(GateSnap, engine::Component) {
  REFLECT_FIELD(snapX);
  REFLECT_FIELD(snapY);
}

namespace {

// Nearest multiple of `snap`, halves to the even neighbour. A zero or non-finite step would
// give no number at all, so that axis stays where it is.
float Snap(float value, float snap) {
  const float steps = value / snap;
  if (!std::isfinite(steps)) return value;
  return snap * std::nearbyint(steps);
}

}  // namespace

void GateSnap::OnFrame() {
  const engine::Vec3 p = Transform().Position();
  Transform().SetPosition({Snap(p.x, snapX), Snap(p.y, snapY), 0.0f});
}
