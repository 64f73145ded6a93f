/*
 * Rebuilds a 2D vector variable on entry, and each frame while everyFrame is set.
 */
#include "actions/data/SetVector2XY.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetVector2XY, engine::Action) {
  REFLECT_FIELD(vector2Variable);
  REFLECT_FIELD(vector2Value);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(everyFrame);
}

void SetVector2XY::Reset() {
  vector2Variable = engine::Vec2Param();
  vector2Value = engine::Vec2Param();
  x = engine::FloatParam::None();
  y = engine::FloatParam::None();
  everyFrame = false;
}

void SetVector2XY::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void SetVector2XY::OnFrame() { Apply(); }

void SetVector2XY::Apply() {
  engine::Vec2 v = vector2Variable.Value();
  // The whole vector goes in before the single parts, so x and y win: variable (1, 2), value (5,
  // 6) and only y given as 9 store (5, 9).
  if (!vector2Value.IsNone()) v = vector2Value.Value();
  if (!x.IsNone()) v.x = x.Value();
  if (!y.IsNone()) v.y = y.Value();
  vector2Variable.SetValue(v);
}
