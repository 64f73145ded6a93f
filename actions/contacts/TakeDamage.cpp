/*
 * On entry, packs the parameters into a HitInstance with the owner as its source, hands it to
 * HitTaker::Hit and finishes in the same call, so one entry makes one hit call.
 */
#include "actions/contacts/TakeDamage.h"

#include "combat/HitInstance.h"
#include "combat/HitTaker.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(TakeDamage, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(AttackType);
  REFLECT_FIELD(CircleDirection);
  REFLECT_FIELD(DamageDealt);
  REFLECT_FIELD(Direction);
  REFLECT_FIELD(IgnoreInvulnerable);
  REFLECT_FIELD(MagnitudeMultiplier);
  REFLECT_FIELD(MoveAngle);
  REFLECT_FIELD(MoveDirection);
  REFLECT_FIELD(Multiplier);
  REFLECT_FIELD(SpecialType);
}

// None is not the same as zero here: OnEnter turns a Multiplier of none into 1, while one given as
// 0 stays 0.
void TakeDamage::Reset() {
  Target = engine::ObjectParam::None();
  AttackType = engine::IntParam::None();
  CircleDirection = engine::BoolParam::None();
  DamageDealt = engine::IntParam::None();
  Direction = engine::FloatParam::None();
  IgnoreInvulnerable = engine::BoolParam::None();
  MagnitudeMultiplier = engine::FloatParam::None();
  MoveAngle = engine::FloatParam::None();
  MoveDirection = engine::BoolParam::None();
  Multiplier = engine::FloatParam::None();
  SpecialType = engine::IntParam::None();
}

void TakeDamage::OnEnter() {
  HitInstance hit;
  hit.Source = engine::Ref<engine::SceneObject>(&Owner());
  // The cast does not check the number, so the data must hold a valid AttackTypes value; the same
  // goes for SpecialType below.
  hit.AttackType = AttackTypes(AttackType.Value());
  hit.CircleDirection = CircleDirection.Value();
  hit.DamageDealt = DamageDealt.Value();
  hit.Direction = Direction.Value();
  hit.IgnoreInvulnerable = IgnoreInvulnerable.Value();
  hit.MagnitudeMultiplier = MagnitudeMultiplier.Value();
  hit.MoveAngle = MoveAngle.Value();
  hit.MoveDirection = MoveDirection.Value();
  hit.Multiplier = Multiplier.IsNone() ? 1.0f : Multiplier.Value();
  hit.SpecialType = SpecialTypes(SpecialType.Value());
  hit.IsExtraDamage = false;
  // The 3 counts the target itself and two ancestors above it.
  HitTaker::Hit(Target.Get(), hit, 3);
  Finish();
}
