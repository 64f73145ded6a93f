/*
 * Keeps a text label's colour alpha equal to the fade total, on each alpha change and again in the
 * late update.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupTextMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"

namespace Tolvane {

namespace {
const bool bridgedTextMesh = NestedFadeGroupBridgeAttribute::Mark<NestedFadeGroupTextMesh, engine::TextLabel>();
}  // namespace

void NestedFadeGroupTextMesh::GetMissingReferences() {
  if (!textMesh) textMesh = Object().Get<engine::TextLabel>();
}

void NestedFadeGroupTextMesh::OnComponentAdded() {
  // The label's present alpha becomes the own alpha, so fading starts from what it already shows.
  if (engine::TextLabel* t = textMesh.Get()) SetAlphaSelf(t->color.a);
}

void NestedFadeGroupTextMesh::OnAlphaChanged(float alpha) {
  engine::TextLabel* t = textMesh.Get();
  if (!HasTarget(t != nullptr, "text label")) return;
  t->color.a = alpha;
}

void NestedFadeGroupTextMesh::OnLateUpdate() {
  NestedFadeGroupBase::OnLateUpdate();
  // The comparison is exact, so even a small change by another writer is overwritten, after the
  // base class has done its own late update.
  if (engine::TextLabel* t = textMesh.Get(); t != nullptr && t->color.a != AlphaTotal()) t->color.a = AlphaTotal();
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupTextMesh, Tolvane::NestedFadeGroupBase) { REFLECT_FIELD(textMesh); }
