/*
 * Keeps a sprite renderer in step with the fade total, either through its colour alpha or by
 * choosing a frame. The renderer is looked up lazily, and the accessors repeat that lookup so they
 * work whenever they are called. Alpha changes arrive through OnAlphaChanged, while the late
 * update repairs an alpha that something else has overwritten.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupSpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Destroy.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"

namespace Tolvane {

namespace {
const bool bridgedSprite = NestedFadeGroupBridgeAttribute::Mark<NestedFadeGroupSpriteRenderer, engine::SpriteDraw>();
}  // namespace

void NestedFadeGroupSpriteRenderer::GetMissingReferences() {
  if (spriteRenderer) return;
  spriteRenderer = Object().Get<engine::SpriteDraw>();
  // The accessors come through here repeatedly, so the pending check keeps a component that is
  // already going from being destroyed twice.
  if (!spriteRenderer && !IsPendingDestroy()) engine::Destroy(*this);
}

void NestedFadeGroupSpriteRenderer::OnComponentAdded() {
  // Starts from the alpha the renderer already has, so a sprite at 0.4 gets an own alpha of 0.4.
  if (engine::SpriteDraw* r = spriteRenderer.Get()) SetAlphaSelf(r->color.a);
}

void NestedFadeGroupSpriteRenderer::OnAlphaChanged(float alpha) {
  engine::SpriteDraw* r = spriteRenderer.Get();
  if (r == nullptr) return;
  if (displayType == DisplayType::Frames) {
    const int n = int(frames.size());
    // Clamped before the cast: a NaN or huge total would not fit an int.
    const float shown = std::isnan(alpha) ? 0.0f : engine::Math::Clamp01(alpha);
    // With 4 frames a total of 0.1 gives frame 0, 0.5 gives frame 1 and 1 gives frame 3. A total
    // of 0, or an empty frame list, gives -1 and switches the renderer off.
    const int k = int(std::ceil(float(n) * shown)) - 1;
    if (k >= 0) {
      r->SetEnabled(true);
      r->sprite = frames[size_t(std::min(k, n - 1))];
    } else {
      r->SetEnabled(false);
    }
    return;
  }
  r->color.a = alpha;
  r->SetEnabled(alpha > engine::Math::Epsilon);
}

void NestedFadeGroupSpriteRenderer::OnLateUpdate() {
  NestedFadeGroupBase::OnLateUpdate();
  if (displayType != DisplayType::Alpha) return;
  // Another writer of the colour must not leave the alpha out of step.
  if (engine::SpriteDraw* r = spriteRenderer.Get(); r != nullptr && std::fabs(r->color.a - AlphaTotal()) > 0.001f) {
    r->color.a = AlphaTotal();
  }
}

engine::Color NestedFadeGroupSpriteRenderer::Color() {
  GetMissingReferences();
  engine::SpriteDraw* r = spriteRenderer.Get();
  return r != nullptr ? r->color : engine::Color::White();
}

void NestedFadeGroupSpriteRenderer::SetColor(engine::Color value) {
  GetMissingReferences();
  // The own alpha goes in first, because SetBaseColor writes the total that results from it.
  SetAlphaSelf(value.a);
  SetBaseColor(value);
}

engine::Color NestedFadeGroupSpriteRenderer::BaseColor() {
  GetMissingReferences();
  engine::SpriteDraw* r = spriteRenderer.Get();
  return r != nullptr ? r->color.WithAlpha(1.0f) : engine::Color::White();
}

void NestedFadeGroupSpriteRenderer::SetBaseColor(engine::Color value) {
  GetMissingReferences();
  engine::SpriteDraw* r = spriteRenderer.Get();
  if (r == nullptr) return;
  // In frame mode the chosen frame carries the fade, so the colour stays opaque; the alpha passed
  // in is ignored in both modes.
  r->color = value.WithAlpha(displayType == DisplayType::Frames ? 1.0f : AlphaTotal());
}

engine::Asset<engine::Sprite> NestedFadeGroupSpriteRenderer::Sprite() {
  GetMissingReferences();
  engine::SpriteDraw* r = spriteRenderer.Get();
  return r != nullptr ? r->sprite : nullptr;
}

void NestedFadeGroupSpriteRenderer::SetSprite(engine::Asset<engine::Sprite> sprite) {
  GetMissingReferences();
  // In frame mode this sprite lasts until the next alpha change that picks a frame.
  if (engine::SpriteDraw* r = spriteRenderer.Get()) r->sprite = std::move(sprite);
}

}  // namespace Tolvane

REFLECT_ENUM(Tolvane::NestedFadeGroupSpriteRenderer::DisplayType, "Tolvane.NestedFadeGroupSpriteRenderer.DisplayType") {
  REFLECT_ENUM_VALUE(Alpha);
  REFLECT_ENUM_VALUE(Frames);
}

REFLECT_TYPE(Tolvane::NestedFadeGroupSpriteRenderer, Tolvane::NestedFadeGroupBase) {
  REFLECT_FIELD(displayType);
  REFLECT_FIELD(frames);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_PROPERTY(Color, Color, SetColor);
  REFLECT_PROPERTY(BaseColor, BaseColor, SetBaseColor);
  REFLECT_PROPERTY(Sprite, Sprite, SetSprite);
}
