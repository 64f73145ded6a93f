/*
 * Gives a debris piece a random sprite from the collection its sprite already uses. Init does the
 * work and can be reached through the debris interface or by reflection.
 */
#include "world/props/SetRandomSpriteId.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"

REFLECT_TYPE(SetRandomSpriteId, engine::Component) { REFLECT_METHOD(Init); }

void SetRandomSpriteId::OnCreate() { sprite = engine::Ref<engine::ToolkitSprite>(Object().Get<engine::ToolkitSprite>()); }

void SetRandomSpriteId::Init() {
  // A piece made from an inactive template has not been created yet.
  if (!sprite) sprite = engine::Ref<engine::ToolkitSprite>(Object().Get<engine::ToolkitSprite>());
  if (!sprite || !sprite->collection) return;
  engine::SpriteCollectionData* collection = sprite->collection.Get();
  // An empty collection offers no id to draw, so the piece keeps its current sprite.
  if (collection->Count() <= 0) return;
  sprite->SetSprite(collection, engine::Random::Int(0, collection->Count()));
}
