/*
 * Looks up the fade component of the target on entry and starts its fade with the alpha and time
 * read at that moment. The lookup is static, so that the other fade actions choose their component
 * in the same way.
 */
#include "foundation/NestedFadeGroup/FadeNestedFadeGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/NestedFadeGroup.h"

namespace Tolvane {

NestedFadeGroupBase* FadeNestedFadeGroup::FindGroup(engine::SceneObject* object) {
  if (object == nullptr) return nullptr;
  // An object may carry several fade components; the group is preferred.
  if (auto* group = object->Get<NestedFadeGroup>()) return group;
  return object->Get<NestedFadeGroupBase>();
}

void FadeNestedFadeGroup::Reset() {
  Target = engine::OwnerObject();
  ToAlpha = engine::FloatParam();
  FadeTime = engine::FloatParam();
}

void FadeNestedFadeGroup::OnEnter() {
  if (NestedFadeGroupBase* group = FindGroup(Target.Resolve(*this))) group->FadeTo(ToAlpha.Value(), FadeTime.Value());
  Finish();
}

}  // namespace Tolvane

REFLECT_ACTION(Tolvane::FadeNestedFadeGroup, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(ToAlpha);
  REFLECT_FIELD(FadeTime);
}
