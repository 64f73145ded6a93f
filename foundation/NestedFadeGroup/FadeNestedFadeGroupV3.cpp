/*
 * Starts a fade with a curve and a choice of clock, on the component that FindGroup picks for the
 * target. All values are read on entry and handed over in a single call, after which the group
 * carries the fade on alone.
 */
#include "foundation/NestedFadeGroup/FadeNestedFadeGroupV3.h"

#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/FadeNestedFadeGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

void FadeNestedFadeGroupV3::Reset() {
  Target = engine::OwnerObject();
  ToAlpha = engine::FloatParam();
  FadeTime = engine::FloatParam();
  Curve = engine::CurveParam();
  Realtime = engine::BoolParam();
}

void FadeNestedFadeGroupV3::OnEnter() {
  if (NestedFadeGroupBase* group = FadeNestedFadeGroup::FindGroup(Target.Resolve(*this))) {
    group->FadeTo(ToAlpha.Value(), FadeTime.Value(), Curve.Value(), Realtime.Value());
  }
  // Reached with or without a component to fade.
  Finish();
}

}  // namespace Tolvane

REFLECT_ACTION(Tolvane::FadeNestedFadeGroupV3, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(ToAlpha);
  REFLECT_FIELD(FadeTime);
  REFLECT_FIELD(Curve);
  REFLECT_FIELD(Realtime);
}
