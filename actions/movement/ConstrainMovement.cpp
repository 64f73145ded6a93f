/*
 * Clamps how far an object travels between frames. OnEnter resolves the object once and records
 * its position as the first baseline; OnFrame then limits the new position against that baseline
 * and stores the clamped result as the next one.
 */
#include "actions/movement/ConstrainMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ConstrainMovement, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(xConstrain);
  REFLECT_FIELD(yConstrain);
}

void ConstrainMovement::Reset() {
  gameObject = engine::OwnerObject();
  xConstrain = engine::FloatParam(0.0f);
  yConstrain = engine::FloatParam(0.0f);
}

void ConstrainMovement::OnEnter() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  target = engine::ObjectParam(engine::Ref<engine::SceneObject>(object));
  if (object == nullptr) return;
  const engine::Vec3 p = object->Transform().Position();
  xPrev = p.x;
  yPrev = p.y;
}

void ConstrainMovement::OnFrame() {
  engine::SceneObject* object = target.Get();
  if (object == nullptr) return;
  engine::Vec3 p = object->Transform().Position();
  const float cx = xConstrain.Value();
  const float cy = yConstrain.Value();
  // With xPrev 10 and a limit of 2, a move to 15 becomes 12, and the next frame measures from 12.
  if (p.x > xPrev + cx) p.x = xPrev + cx;
  if (p.x < xPrev - cx) p.x = xPrev - cx;
  if (p.y > yPrev + cy) p.y = yPrev + cy;
  if (p.y < yPrev - cy) p.y = yPrev - cy;
  object->Transform().SetPosition(p);
  xPrev = p.x;
  yPrev = p.y;
}
