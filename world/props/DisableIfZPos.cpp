#include "world/props/DisableIfZPos.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DisableIfZPos, engine::Component) { REFLECT_FIELD(limitZ); }

namespace {

// The play plane sits a hair behind z 0.
constexpr float PlayPlaneZ = 0.004f;

}  // namespace

void DisableIfZPos::OnStart() {
  if (std::fabs(Transform().Position().z - PlayPlaneZ) > limitZ) Object().SetActive(false);
}
