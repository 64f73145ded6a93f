/*
 * Enables the listed keywords once, at creation; changing the list afterwards does not reach the
 * sprite by itself.
 */
#include "foundation/SpriteAnimation/SpriteSetKeywords.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

void SpriteSetKeywords::OnCreate() {
  // The sprite found is kept in the field; an assigned one wins.
  if (!sprite) sprite = Object().Get<engine::ToolkitSprite>();
  engine::ToolkitSprite* target = sprite.Get();
  if (target == nullptr) {
    SetEnabled(false);
    return;
  }
  for (const std::string& keyword : keywords) target->EnableKeyword(keyword);
}

REFLECT_TYPE(SpriteSetKeywords, engine::Component) {
  REFLECT_FIELD(sprite);
  REFLECT_FIELD(keywords);
}
