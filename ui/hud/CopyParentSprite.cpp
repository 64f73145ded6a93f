/*
 * Copies the sprite once, from the direct parent, so later changes of the parent's sprite are not
 * followed; without a parent or either renderer nothing changes.
 */
#include "ui/hud/CopyParentSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"

REFLECT_TYPE(CopyParentSprite, engine::Component) {}

void CopyParentSprite::OnStart() {
  engine::SpriteDraw* own = Object().Get<engine::SpriteDraw>();
  const engine::Transform* parent = Transform().Parent();
  const engine::SpriteDraw* parents = parent != nullptr ? parent->Object().Get<engine::SpriteDraw>() : nullptr;
  if (own != nullptr && parents != nullptr) own->sprite = parents->sprite;
}
