/*
 * Copies an object's x and y into a vector and two separate floats, on entry and, with everyFrame,
 * on later frames.
 */
#include "actions/data/GetPosition2D.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GetPosition2D, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(vector);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(space);
  REFLECT_FIELD(everyFrame);
}

void GetPosition2D::Reset() {
  gameObject = engine::OwnerObject();
  vector = engine::Vec2Param();
  x = engine::FloatParam();
  y = engine::FloatParam();
  space = engine::Space::World;
  everyFrame = false;
}

void GetPosition2D::OnEnter() {
  Compute();
  if (!everyFrame) Finish();
}

void GetPosition2D::OnFrame() { Compute(); }

void GetPosition2D::Compute() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  // With no object the three outputs keep their previous values.
  if (object == nullptr) return;
  // Any space other than World reads the local position. One reading feeds all three outputs, so
  // they agree with each other.
  const engine::Vec3 p =
      space == engine::Space::World ? object->Transform().Position() : object->Transform().LocalPosition();
  vector.SetValue(engine::Vec2(p.x, p.y));
  x.SetValue(p.x);
  y.SetValue(p.y);
}
