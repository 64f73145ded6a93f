/*
 * Overwrites the flagged world coordinates with the stored ones on each frame callback.
 */
#include "hero/KeepWorldPosition.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

void KeepWorldPosition::OnFrame() {
  engine::Transform& t = Transform();
  if (keepX) {
    const engine::Vec3 p = t.Position();
    t.SetPosition({xPosition, p.y, p.z});
  }
  if (keepY) {
    // Read again, so that an x written just above is kept.
    const engine::Vec3 p = t.Position();
    t.SetPosition({p.x, yPosition, p.z});
  }
}

REFLECT_TYPE(KeepWorldPosition, engine::Component) {
  REFLECT_FIELD(keepX);
  REFLECT_FIELD(xPosition);
  REFLECT_FIELD(keepY);
  REFLECT_FIELD(yPosition);
}
