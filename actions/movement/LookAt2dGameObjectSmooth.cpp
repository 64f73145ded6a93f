/*
 * Rotates the owner in small z steps until it faces another object in the xy plane. Entry and
 * every frame run the same routine, which recomputes the goal from both current positions, so a
 * moving target is followed.
 */
#include "actions/movement/LookAt2dGameObjectSmooth.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(LookAt2dGameObjectSmooth, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(targetObject);
  REFLECT_FIELD(rotationOffset);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(debug);
  REFLECT_FIELD(debugLineColor);
}

void LookAt2dGameObjectSmooth::Reset() {
  gameObject = engine::OwnerObject();
  targetObject = engine::ObjectParam();
  rotationOffset = engine::FloatParam();
  speed = engine::FloatParam();
  debug = engine::BoolParam(false);
  debugLineColor = engine::ColorParam(engine::Color::Green());
}

void LookAt2dGameObjectSmooth::OnEnter() { DoLookAt(); }
void LookAt2dGameObjectSmooth::OnFrame() { DoLookAt(); }

void LookAt2dGameObjectSmooth::DoLookAt() {
  engine::SceneObject* owner = gameObject.Resolve(*this);
  engine::SceneObject* target = targetObject.Get();
  if (owner == nullptr || target == nullptr) return;
  engine::Transform& t = owner->Transform();
  const engine::Vec3 from = t.Position();
  const engine::Vec3 to = target->Transform().Position();
  // The arctangent can be negative, so the loop below lifts it into the positive turn: a target
  // straight below gives -90, then 270. With a rotation offset of 90 the goal becomes 180.
  float angle = engine::Math::Atan2Deg(to.y - from.y, to.x - from.x);
  while (angle < 0.0f) angle += 360.0f;
  const float goal = angle - rotationOffset.Value();
  const float step = speed.Value();
  // The read-back z lies in [0, 360); each test reads it afresh after the previous turn.
  if (t.Euler().z < goal) {
    t.RotateZ(step);
    // A turn that passes the goal is pulled back to it: from 178 with speed 5 and goal 180, the
    // read-back 183 becomes 180. Landing this way also zeroes the x and y angles.
    if (t.Euler().z > goal) t.SetEuler(engine::Vec3(0.0f, 0.0f, goal));
  }
  if (t.Euler().z > goal) {
    t.RotateZ(-step);
    if (t.Euler().z < goal) t.SetEuler(engine::Vec3(0.0f, 0.0f, goal));
  }
}
