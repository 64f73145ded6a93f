/*
 * Lets a float curve animator drive a fade component's own alpha, and registers the reader that
 * fills the animator from scene data. The reader checks the component's type, then hands its
 * fields and the OnStart and OnStop listeners to the shared reading code.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupCurveAnimator.h"

#include <string>
#include <utility>

#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/ui/UiListenerReader.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

float NestedFadeGroupCurveAnimator::Value() const {
  const NestedFadeGroupBase* g = group.Get();
  return g != nullptr ? g->AlphaSelf() : 0.0f;
}

void NestedFadeGroupCurveAnimator::SetValue(float value) {
  // Goes through the setter rather than the field, so each animated value reaches the target at
  // once.
  if (NestedFadeGroupBase* g = group.Get()) g->SetAlphaSelf(value);
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupCurveAnimator, Tolvane::SharedUtils::FloatCurveAnimator) {
  REFLECT_FIELD(group);
}

namespace {

bool ReadCurveAnimator(engine::Component& component, const engine::FieldWriter::FieldList& fields,
                       const engine::FieldWriter::FindPath& findPath, std::string& why) {
  auto* animator = dynamic_cast<Tolvane::NestedFadeGroupCurveAnimator*>(&component);
  // A component of another type is refused with a reason before any field is read.
  if (animator == nullptr) {
    why = "not a fade-group curve animator";
    return false;
  }
  return engine::ReadFieldsAndListeners(
      component, fields, findPath,
      {{"OnStart", [animator](engine::UiPersistentListener&& listener) { animator->OnStart.AddPersistentListener(std::move(listener)); }},
       {"OnStop", [animator](engine::UiPersistentListener&& listener) { animator->OnStop.AddPersistentListener(std::move(listener)); }}},
      engine::UiListenerMode::Void, why);
}

// The constant exists for its initialiser, which registers the reader during static
// initialisation.
const bool curveAnimatorReaderRegistered =
    engine::ComponentReaders::Register("Tolvane.NestedFadeGroupCurveAnimator", &ReadCurveAnimator);

}  // namespace
