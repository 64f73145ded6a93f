// Registration of the sprite toolkit's components and records, so that scene files can name
// them and copies carry their settings.
//
// Where a setter does live work (the sprite's vertex colour, the collection's name index) the
// setting is a saved property: copies go through the setter too, which on a copy not yet
// created only stores the value (the copy builds from it in its creation step).

#include "engine/core/Component.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/sprites/PixelCamera.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/SpriteDefinition.h"
#include "engine/sprites/TileMap.h"
#include "engine/sprites/ToolkitSprite.h"

REFLECT_ENUM(engine::SpriteColliderKind, "SpriteColliderKind") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Box);
  REFLECT_ENUM_VALUE(Polygon);
}

REFLECT_RECORD(engine::SpriteDefinition) {
  REFLECT_FIELD(name);
  REFLECT_FIELD(materialIndex);
  REFLECT_FIELD(positions);
  REFLECT_FIELD(uvs);
  REFLECT_FIELD(localBounds);
  REFLECT_FIELD(colliderKind);
  REFLECT_FIELD(colliderBox);
  REFLECT_FIELD(colliderPoints);
}

REFLECT_TYPE(engine::SpriteCollectionData, engine::Component) {
  REFLECT_FIELD(collectionName);
  REFLECT_FIELD(material);
  REFLECT_FIELD(materials);
  REFLECT_FIELD(materialInstances);
  REFLECT_FIELD(textures);
  REFLECT_PROPERTY_SAVED(definitions, Definitions, SetDefinitions);
}

REFLECT_TYPE(engine::ToolkitSprite, engine::Component) {
  REFLECT_FIELD(collection);
  REFLECT_FIELD(spriteId);
  REFLECT_FIELD(scale);
  REFLECT_PROPERTY_SAVED(color, GetColor, SetColor);
  REFLECT_METHOD(ForceBuild);
}

REFLECT_TYPE(engine::TileMap, engine::Component) {
  REFLECT_FIELD(width);
  REFLECT_FIELD(height);
  REFLECT_FIELD(tileSize);
  REFLECT_FIELD(chunkSize);
  REFLECT_FIELD(layerCount);
  REFLECT_FIELD_NAMED(tiles_, "tiles");
  // A copy of a built map brings its render-data child along; pointing at that copy keeps the
  // copy from building a second one.
  REFLECT_FIELD_NAMED(renderData_, "renderData");
}

REFLECT_TYPE(engine::PixelCamera, engine::Component) {
  REFLECT_FIELD(viewportRect);
  REFLECT_FIELD(fieldOfView);
  REFLECT_FIELD(zoom);
  REFLECT_FIELD(nativeResolution);
  REFLECT_METHOD(UpdateCameraMatrix);
}
