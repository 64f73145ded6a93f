/*
 * Stores the midpoint of two objects' positions on entry and, with everyFrame, on later frames,
 * looking both objects up each time.
 */
#include "actions/data/GetMidPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GetMidPoint, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(midPoint);
  REFLECT_FIELD(everyFrame);
}

void GetMidPoint::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  midPoint = engine::Vec3Param();
  everyFrame = false;
}

void GetMidPoint::OnEnter() {
  Compute();
  if (!everyFrame) Finish();
}

void GetMidPoint::OnFrame() { Compute(); }

void GetMidPoint::Compute() {
  engine::SceneObject* owner = gameObject.Resolve(*this);
  // A missing object logs an error and leaves midPoint as it was; with everyFrame the error
  // repeats on each frame it is missing.
  if (owner == nullptr) {
    Log(engine::LogLevel::Error, "go is null");
    return;
  }
  engine::SceneObject* other = target.Get();
  if (other == nullptr) {
    Log(engine::LogLevel::Error, "target is null");
    return;
  }
  const engine::Vec3 p = owner->Transform().Position();
  // Half the way from p to the target: 2 and 6 on one axis give 2 + 4 * 0.5 = 4.
  midPoint.SetValue(p + (other->Transform().Position() - p) * 0.5f);
}
