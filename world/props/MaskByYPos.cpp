/*
 * Compares the object's height with yPos every frame and switches the sprite on or off to match.
 */
#include "world/props/MaskByYPos.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"

REFLECT_TYPE(MaskByYPos, engine::Component) {
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(yPos);
  REFLECT_FIELD(maskIfAboveY);
  REFLECT_FIELD(maskIfBelowY);
}

void MaskByYPos::OnEnable() {
  if (!spriteRenderer) spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
}

void MaskByYPos::OnFrame() {
  if (!spriteRenderer || (!maskIfAboveY && !maskIfBelowY)) return;
  const float y = Transform().Position().y;
  bool shown = spriteRenderer->Enabled();
  if (maskIfAboveY) shown = y < yPos;
  // With both flags set, this result replaces the one above. A height exactly equal to yPos hides
  // the sprite under either flag.
  if (maskIfBelowY) shown = y > yPos;
  if (shown != spriteRenderer->Enabled()) spriteRenderer->SetEnabled(shown);
}
