/*
 * Adds an offset to an object's position and then limits its world height, with flags choosing
 * which callback does the moving. With all three timing flags off, entry translates once and
 * finishes. Otherwise the frame callback moves only when neither the late nor the physics flag is
 * set, and those two finish after their first move unless everyFrame is on. Setting both flags
 * moves the object in both callbacks.
 */
#include "actions/movement/TranslateV2.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(TranslateV2, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(vector);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(z);
  REFLECT_FIELD(space);
  REFLECT_FIELD(perSecond);
  REFLECT_FIELD(everyFrame);
  REFLECT_FIELD(lateUpdate);
  REFLECT_FIELD(fixedUpdate);
  REFLECT_FIELD(alwaysOnStart);
  REFLECT_FIELD(yMin);
  REFLECT_FIELD(yMax);
}

void TranslateV2::Reset() {
  gameObject = engine::OwnerObject();
  vector = engine::Vec3Param();
  x = engine::FloatParam::None();
  y = engine::FloatParam::None();
  z = engine::FloatParam::None();
  space = engine::Space::Self;
  perSecond = true;
  everyFrame = true;
  lateUpdate = false;
  fixedUpdate = false;
  alwaysOnStart = false;
  yMin = engine::FloatParam();
  yMax = engine::FloatParam();
}

void TranslateV2::SetFlags() {
  if (fixedUpdate) SetPhysicsStepFlag();
  if (lateUpdate) SetLateFrameFlag();
}

void TranslateV2::OnPreprocess() { SetFlags(); }
void TranslateV2::OnWake() { SetFlags(); }

void TranslateV2::OnEnter() {
  if (!everyFrame && !lateUpdate && !fixedUpdate) {
    DoTranslate();
    Finish();
  }
  // Data relies on this translating a second time when the rule above already did.
  if (alwaysOnStart) DoTranslate();
}

void TranslateV2::OnFrame() {
  if (!lateUpdate && !fixedUpdate) DoTranslate();
}

void TranslateV2::OnLateFrame() {
  if (!lateUpdate) return;
  DoTranslate();
  if (!everyFrame) Finish();
}

void TranslateV2::OnPhysicsStep() {
  if (!fixedUpdate) return;
  DoTranslate();
  if (!everyFrame) Finish();
}

void TranslateV2::DoTranslate() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  if (object == nullptr) return;
  engine::Vec3 offset = vector.IsNone() ? engine::Vec3(x.Value(), y.Value(), z.Value()) : vector.Value();
  // Single axes override the vector: (1, 2, 3) with only y given as 5 becomes (1, 5, 3).
  if (!x.IsNone()) offset.x = x.Value();
  if (!y.IsNone()) offset.y = y.Value();
  if (!z.IsNone()) offset.z = z.Value();
  if (perSecond) offset = offset * engine::Time::Delta();
  engine::Transform& t = object->Transform();
  t.Translate(offset, space);
  // The limits are world heights, so the position is read back after the move, whichever space the
  // offset used.
  engine::Vec3 p = t.Position();
  bool clamped = false;
  if (!yMin.IsNone() && p.y < yMin.Value()) {
    p.y = yMin.Value();
    clamped = true;
  }
  // Tested last, so the maximum wins if the limits cross: with yMin 3 and yMax 1, a height of 2 is
  // raised to 3 and then lowered to 1.
  if (!yMax.IsNone() && p.y > yMax.Value()) {
    p.y = yMax.Value();
    clamped = true;
  }
  if (clamped) t.SetPosition(p);
}
