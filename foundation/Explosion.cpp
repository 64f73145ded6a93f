/*
 * Each enable restores full scale and starts a routine that rescales the object every frame until
 * `duration` has passed, then recycles it.
 */
#include "foundation/Explosion.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(Explosion, engine::Component) {
  REFLECT_FIELD(animationCurve);
  REFLECT_FIELD(duration);
}

void Explosion::OnEnable() {
  Transform().SetLocalScale(engine::Vec3(1.0f, 1.0f, 1.0f));
  StartRoutine(Run());
}

engine::Routine Explosion::Run() {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // The curve gives the amount taken away: 0.5 s into a 2 s duration it is read at 0.25, and a
    // result of 0.3 there leaves scale 0.7.
    const float s = 1.0f - animationCurve.Evaluate(duration > 0.0f ? elapsed / duration : 1.0f);
    Transform().SetLocalScale(engine::Vec3(s, s, s));
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  ObjectPoolExtensions::Recycle(&Object());
}
