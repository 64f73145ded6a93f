/*
 * Shows the fade total on a toolkit sprite, through its colour alpha or by stepping through the
 * frames of an animation clip. References are filled in lazily, with the renderer taken from the
 * sprite and the animator needed only for frames. Alpha mode also corrects the colour in the late
 * update; frame mode acts on alpha changes alone.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupToolkitSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

namespace Tolvane {

namespace {
const bool bridgedToolkitSprite = NestedFadeGroupBridgeAttribute::Mark<NestedFadeGroupToolkitSprite, engine::ToolkitSprite>();
}  // namespace

void NestedFadeGroupToolkitSprite::GetMissingReferences() {
  if (!sprite) sprite = Object().Get<engine::ToolkitSprite>();
  if (!meshRenderer) {
    // The renderer comes from the sprite, so the sprite has to be looked up first.
    if (engine::ToolkitSprite* s = sprite.Get()) meshRenderer = &s->Renderer();
  }
  if (displayType == DisplayType::Frames && !animator) animator = Object().Get<SpriteAnimator>();
}

void NestedFadeGroupToolkitSprite::OnComponentAdded() {
  if (engine::ToolkitSprite* s = sprite.Get()) SetAlphaSelf(s->GetColor().a);
}

void NestedFadeGroupToolkitSprite::OnAlphaChanged(float alpha) {
  engine::ToolkitSprite* s = sprite.Get();
  if (!HasTarget(s != nullptr, "toolkit sprite")) return;
  if (displayType == DisplayType::Alpha) {
    s->SetColor(s->GetColor().WithAlpha(alpha));
    return;
  }
  SpriteAnimator* a = animator.Get();
  if (a == nullptr) return;
  // A running animator would replace the frame chosen below with its own.
  a->SetEnabled(false);
  SpriteAnimationClip* clip = a->GetClipByName(clipName);
  if (clip == nullptr) return;
  const int count = int(clip->frames.size());
  // Clamped before the cast: a NaN or huge total would not fit an int.
  const float shown = std::isnan(alpha) ? 0.0f : engine::Math::Clamp01(alpha);
  // With 5 frames a total of 0.5 rounds 2.5 up to 3 and shows frame 2, while a total of 1 shows
  // frame 4. A total of 0 or an empty clip gives -1.
  const int k = int(std::ceil(float(count) * shown)) - 1;
  if (engine::MeshDraw* r = meshRenderer.Get()) r->SetEnabled(k >= 0);
  // The sprite keeps its last frame while the renderer is off; returning here also keeps the index
  // below from being negative.
  if (k < 0) return;
  const SpriteAnimationFrame& frame = clip->frames[size_t(std::min(k, count - 1))];
  s->SetSprite(frame.spriteCollection.Get(), frame.spriteId);
}

void NestedFadeGroupToolkitSprite::OnLateUpdate() {
  NestedFadeGroupBase::OnLateUpdate();
  if (displayType != DisplayType::Alpha) return;
  // SetColor is called only when the alpha really differs, not on every frame.
  if (engine::ToolkitSprite* s = sprite.Get(); s != nullptr && s->GetColor().a != AlphaTotal()) {
    s->SetColor(s->GetColor().WithAlpha(AlphaTotal()));
  }
}

engine::Color NestedFadeGroupToolkitSprite::Color() {
  GetMissingReferences();
  engine::ToolkitSprite* s = sprite.Get();
  return s != nullptr ? s->GetColor() : engine::Color::White();
}

void NestedFadeGroupToolkitSprite::SetColor(engine::Color value) {
  GetMissingReferences();
  // The own alpha is set before the colour, so that AlphaTotal below already includes it.
  SetAlphaSelf(value.a);
  // Frame mode takes only the alpha from the value; the sprite's colour is left as it is.
  if (displayType != DisplayType::Alpha) return;
  if (engine::ToolkitSprite* s = sprite.Get()) s->SetColor(value.WithAlpha(AlphaTotal()));
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupToolkitSprite, Tolvane::NestedFadeGroupBase) {
  REFLECT_FIELD(displayType);
  REFLECT_FIELD(clipName);
  REFLECT_FIELD(sprite);
  REFLECT_FIELD(animator);
  REFLECT_FIELD(meshRenderer);
  REFLECT_PROPERTY(Color, Color, SetColor);
}
