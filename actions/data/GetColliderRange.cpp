/*
 * Turns a box collider's centre and size into four world-space limits, on entry and on each later
 * frame. Compute looks the object and its box up each time, so either may appear or vanish between
 * frames.
 */
#include "actions/data/GetColliderRange.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GetColliderRange, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(minX);
  REFLECT_FIELD(maxX);
  REFLECT_FIELD(minY);
  REFLECT_FIELD(maxY);
  REFLECT_FIELD(everyFrame);
}

void GetColliderRange::Reset() {
  gameObject = engine::OwnerObject();
  minX = engine::FloatParam();
  maxX = engine::FloatParam();
  minY = engine::FloatParam();
  maxY = engine::FloatParam();
  everyFrame = false;
}

void GetColliderRange::OnEnter() { Compute(); }
void GetColliderRange::OnFrame() { Compute(); }

void GetColliderRange::Compute() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  const engine::BoxShape* box = object != nullptr ? object->Get<engine::BoxShape>() : nullptr;
  // Without an object or a box the four outputs keep their last values.
  if (box == nullptr) return;
  const engine::Vec2 s = box->Size();
  const engine::Vec2 offset = box->Offset();
  const engine::Vec3 c = object->Transform().PointToWorld(engine::Vec3(offset.x, offset.y, 0.0f));
  // A world centre of (10, 5) and a size of (4, 2) give x from 8 to 12 and y from 4 to 6.
  maxY.SetValue(c.y + s.y / 2.0f);
  minY.SetValue(c.y - s.y / 2.0f);
  minX.SetValue(c.x - s.x / 2.0f);
  maxX.SetValue(c.x + s.x / 2.0f);
}
