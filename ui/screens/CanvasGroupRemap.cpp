/*
 * Copies a canvas group's alpha onto the sprites and text labels found beneath this object.
 * OnCreate collects them once and hides them, then OnFrame compares the group's alpha with the
 * last one applied and rewrites them only on a difference.
 */
#include "ui/screens/CanvasGroupRemap.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiCanvasGroup.h"

REFLECT_TYPE(CanvasGroupRemap, engine::Component) {
  REFLECT_FIELD_NOSAVE(spriteRenderers);
  REFLECT_FIELD_NOSAVE(texts);
  REFLECT_FIELD(group);
  REFLECT_FIELD(alpha);
  REFLECT_FIELD(skippedFirstUpdate);
}

void CanvasGroupRemap::OnCreate() {
  // A group assigned beforehand wins; otherwise the one on this same object is used.
  if (!group) group = Object().Get<engine::UiCanvasGroup>();
  spriteRenderers.clear();
  texts.clear();
  for (engine::SpriteDraw* sprite : Object().GetAllInChildren<engine::SpriteDraw>(true)) spriteRenderers.emplace_back(sprite);
  for (engine::TextLabel* text : Object().GetAllInChildren<engine::TextLabel>(true)) texts.emplace_back(text);
  Apply(0.0f);
}

void CanvasGroupRemap::OnFrame() {
  // The group's alpha is not settled on the first frame (its own fade starts then).
  if (!skippedFirstUpdate) {
    skippedFirstUpdate = true;
    return;
  }
  const engine::UiCanvasGroup* canvasGroup = group.Get();
  // The exact comparison is enough because alpha holds a plain copy of the group's last value.
  // With alpha at its default 0, a group still at 0 causes no write.
  if (canvasGroup == nullptr || canvasGroup->alpha == alpha) return;
  alpha = canvasGroup->alpha;
  Apply(alpha);
}

void CanvasGroupRemap::Apply(float value) {
  for (const engine::Ref<engine::SpriteDraw>& each : spriteRenderers) {
    // Each reference is checked on every pass, so an empty one is skipped and the rest still
    // follow.
    if (engine::SpriteDraw* sprite = each.Get()) sprite->color.a = value;
  }
  for (const engine::Ref<engine::TextLabel>& each : texts) {
    if (engine::TextLabel* text = each.Get()) text->SetAlpha(value);
  }
}
