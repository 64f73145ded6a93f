/*
 * Draws one factor between minScale and maxScale and sets it on all three axes, replacing the
 * local scale.
 */
#include "world/props/RandomScale.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RandomScale, engine::Component) {
  REFLECT_FIELD(minScale);
  REFLECT_FIELD(maxScale);
  REFLECT_FIELD(scaleOnEnable);
  REFLECT_FIELD_NOSAVE(didScale);
  REFLECT_METHOD(ApplyScale);
}

void RandomScale::ApplyScale() {
  const float s = engine::Random::Float(minScale, maxScale);
  Transform().SetLocalScale({s, s, s});
  didScale = true;
}

void RandomScale::OnEnable() {
  if (scaleOnEnable) ApplyScale();
}

void RandomScale::OnStart() {
  // Skipped when enabling or debris set-up has already scaled the object, so that size stays.
  if (!didScale) ApplyScale();
}
