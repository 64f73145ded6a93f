/*
 * OnStart picks the ancestor to follow, and OnFrame compares the signs of both x scales, flipping
 * its own when they are opposite. A scale of zero on either side changes nothing.
 */
#include "world/props/SetParticleScale.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SetParticleScale, engine::Component) {
  REFLECT_FIELD(grandParent);
  REFLECT_FIELD(greatGrandParent);
  REFLECT_FIELD_NOSAVE(parentXScale);
  REFLECT_FIELD_NOSAVE(selfXScale);
  REFLECT_FIELD_NOSAVE(scaleVector);
  REFLECT_FIELD_NOSAVE(unparented);
}

void SetParticleScale::OnStart() {
  // greatGrandParent wins over grandParent: with both set, the walk goes up three levels. A
  // hierarchy that is too short leaves parent empty.
  int levels = 1;
  if (grandParent) levels = 2;
  if (greatGrandParent) levels = 3;
  engine::Transform* ancestor = &Transform();
  for (int i = 0; i < levels && ancestor != nullptr; ++i) ancestor = ancestor->Parent();
  parent = engine::Ref<engine::Transform>(ancestor);
}

void SetParticleScale::OnFrame() {
  if (!unparented && parent) {
    parentXScale = parent->LocalScale().x;
    selfXScale = Transform().LocalScale().x;
    if ((parentXScale < 0.0f && selfXScale > 0.0f) || (parentXScale > 0.0f && selfXScale < 0.0f)) {
      scaleVector = Transform().LocalScale();
      scaleVector.x = -selfXScale;
      Transform().SetLocalScale(scaleVector);
    }
    return;
  }
  // This is final: once no ancestor is found, the object is never compared with one again.
  unparented = true;
  selfXScale = Transform().LocalScale().x;
  if (selfXScale < 0.0f) {
    scaleVector = Transform().LocalScale();
    scaleVector.x = -selfXScale;
    Transform().SetLocalScale(scaleVector);
  }
}
