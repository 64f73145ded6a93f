/*
 * Writes the fade total into the alpha of a tint group's colour, and takes its first own alpha
 * from that same colour.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupTintRendererGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"
#include "foundation/SharedUtils/TintRendererGroup.h"

namespace Tolvane {

namespace {
const bool bridgedTintGroup =
    NestedFadeGroupBridgeAttribute::Mark<NestedFadeGroupTintRendererGroup, SharedUtils::TintRendererGroup>();
}  // namespace

void NestedFadeGroupTintRendererGroup::GetMissingReferences() {
  // Searches the object only while no target is set, so an assigned group is kept.
  if (!target) target = Object().Get<SharedUtils::TintRendererGroup>();
}

void NestedFadeGroupTintRendererGroup::OnComponentAdded() {
  if (SharedUtils::TintRendererGroup* t = target.Get()) SetAlphaSelf(t->Color().a);
}

void NestedFadeGroupTintRendererGroup::OnAlphaChanged(float alpha) {
  SharedUtils::TintRendererGroup* t = target.Get();
  if (!HasTarget(t != nullptr, "tint group")) return;
  // Reads the colour back and replaces just its alpha, so the group's current red, green and blue
  // survive a fade.
  t->SetColor(t->Color().WithAlpha(alpha));
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupTintRendererGroup, Tolvane::NestedFadeGroupBase) { REFLECT_FIELD(target); }
