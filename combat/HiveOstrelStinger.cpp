/*
 * Flies an object at a fixed speed and angle until its time runs out, then deactivates it; each
 * enabling rewinds position and timer.
 */
#include "combat/HiveOstrelStinger.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(HiveOstrelStinger, engine::Component) {
  REFLECT_FIELD(direction);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(time);
}

void HiveOstrelStinger::OnEnable() {
  if (!initialised) {
    // Only the first enabling records the start; later ones return to it, in local space.
    startPos = Transform().LocalPosition();
    initialised = true;
  } else {
    Transform().SetLocalPosition(startPos);
  }
  if (!rb.IsAlive()) rb = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  timer = time;
}

void HiveOstrelStinger::OnFrame() {
  constexpr float kDegToRad = 0.017453292f;
  if (engine::Body2D* body = rb.Get()) {
    const float radians = direction * kDegToRad;
    // Set anew every frame, so changed fields take effect at once. Direction 180 at speed 20 gives
    // about (-20, 0).
    body->SetVelocity(engine::Vec2(speed * std::cos(radians), speed * std::sin(radians)));
  }
  // Tested before subtracting: with 2 seconds and steps of 0.5, four frames count down to 0 and
  // the fifth switches off.
  if (timer > 0.0f) {
    timer -= engine::Time::Delta();
  } else {
    Object().SetActive(false);
  }
}
