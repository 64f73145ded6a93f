/*
 * Starts a fade shaped by a curve on the component that FindGroup picks for the target. The
 * parameters are read once on entry, so later changes to them do not reach this call.
 */
#include "foundation/NestedFadeGroup/FadeNestedFadeGroupV2.h"

#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/FadeNestedFadeGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

void FadeNestedFadeGroupV2::Reset() {
  Target = engine::OwnerObject();
  ToAlpha = engine::FloatParam();
  FadeTime = engine::FloatParam();
  Curve = engine::CurveParam();
}

void FadeNestedFadeGroupV2::OnEnter() {
  if (NestedFadeGroupBase* group = FadeNestedFadeGroup::FindGroup(Target.Resolve(*this))) {
    group->FadeTo(ToAlpha.Value(), FadeTime.Value(), Curve.Value());
  }
  // Finishes without a component too, so the state is not held up.
  Finish();
}

}  // namespace Tolvane

REFLECT_ACTION(Tolvane::FadeNestedFadeGroupV2, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(ToAlpha);
  REFLECT_FIELD(FadeTime);
  REFLECT_FIELD(Curve);
}
