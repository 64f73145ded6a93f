/*
 * Chooses a depth on each enabling and applies it after the delay, through the Apply routine.
 */
#include "world/props/SetZ.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"

REFLECT_TYPE(SetZ, engine::Component) {
  REFLECT_FIELD(z);
  REFLECT_FIELD(dontRandomize);
  REFLECT_FIELD(randomizeFromStartingValue);
  REFLECT_FIELD(delayBeforeRandomizing);
  REFLECT_FIELD_NOSAVE(setZ);
}

namespace {

constexpr float Jitter = 0.0009999f;

}  // namespace

void SetZ::OnEnable() {
  setZ = z;
  if (!dontRandomize) setZ = engine::Random::Float(z, z + Jitter);
  // This choice comes last and so overrides both z and dontRandomize. The start depth is read now,
  // before the delay: 5 gives a value between 5 and 5.0009999.
  if (randomizeFromStartingValue) {
    const float start = Transform().Position().z;
    setZ = engine::Random::Float(start, start + Jitter);
  }
  StartRoutine(Apply());
}

engine::Routine SetZ::Apply() {
  co_await engine::WaitSeconds(delayBeforeRandomizing);
  Extensions::SetPositionZ(Transform(), setZ);
}
