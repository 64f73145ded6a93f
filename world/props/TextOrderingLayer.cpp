/*
 * Copies sort layer and order from the parent's sprite to this object's text once, at start, so
 * later changes to the sprite are not followed. If text, parent or sprite is missing, the text
 * keeps its own sorting.
 */
#include "world/props/TextOrderingLayer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/WorldText.h"

REFLECT_TYPE(TextOrderingLayer, engine::Component) {}

void TextOrderingLayer::OnStart() {
  engine::WorldText* text = Object().Get<engine::WorldText>();
  engine::Transform* parent = Transform().Parent();
  if (text == nullptr || parent == nullptr) return;
  const engine::SpriteDraw* sprite = parent->Object().Get<engine::SpriteDraw>();
  if (sprite == nullptr) return;
  text->sortLayer = sprite->sortLayer;
  text->sortOrder = sprite->sortOrder;
}
