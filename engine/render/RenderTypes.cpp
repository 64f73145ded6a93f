// Registration of the render components and asset types, so that scene files can name them and
// copies carry their settings.
//
// Asset fields are Asset handles (sprites, meshes, materials, textures, render targets): scene
// files set them with {"asset": "path"} through the loaders in RenderAssets.cpp, and copies
// share the same asset.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineDraw.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailDraw.h"

REFLECT_ENUM(engine::FilterMode, "FilterMode") {
  REFLECT_ENUM_VALUE(Point);
  REFLECT_ENUM_VALUE(Bilinear);
  REFLECT_ENUM_VALUE(Trilinear);
}

REFLECT_ENUM(engine::ClearMode, "ClearMode") {
  REFLECT_ENUM_VALUE(SolidColor);
  REFLECT_ENUM_VALUE(DepthOnly);
  REFLECT_ENUM_VALUE(Nothing);
}

REFLECT_ENUM(engine::TransparencySortMode, "TransparencySortMode") {
  REFLECT_ENUM_VALUE(Default);
  REFLECT_ENUM_VALUE(Perspective);
  REFLECT_ENUM_VALUE(Orthographic);
}

REFLECT_ENUM(engine::LineAlignment, "LineAlignment") {
  REFLECT_ENUM_VALUE(View);
  REFLECT_ENUM_VALUE(TransformZ);
}

REFLECT_ENUM(engine::LightKind, "LightKind") {
  REFLECT_ENUM_VALUE(Point);
  REFLECT_ENUM_VALUE(Directional);
  REFLECT_ENUM_VALUE(Spot);
}

// Assets: known by name for references and type tests; made by their own factories only.
REFLECT_TYPE(engine::Material, engine::Object) { REFLECT_NO_FACTORY(); }
REFLECT_TYPE(engine::Shader, engine::Object) { REFLECT_NO_FACTORY(); }
REFLECT_TYPE(engine::Texture, engine::Object) { REFLECT_NO_FACTORY(); }
REFLECT_TYPE(engine::RenderTarget, engine::Texture) { REFLECT_NO_FACTORY(); }
// The texture is a field so that an asset release keeps the texture of a sprite in use.
REFLECT_TYPE(engine::Sprite, engine::Object) {
  REFLECT_FIELD_NAMED(texture_, "texture");
  REFLECT_NO_FACTORY();
}
REFLECT_TYPE(engine::Mesh, engine::Object) { REFLECT_NO_FACTORY(); }

REFLECT_TYPE(engine::Camera, engine::Component) {
  REFLECT_FIELD(depth);
  REFLECT_FIELD(layerMask);
  REFLECT_FIELD(clearMode);
  REFLECT_FIELD(clearColor);
  REFLECT_FIELD(viewport);
  REFLECT_FIELD(ortho);
  REFLECT_FIELD(orthoHalfHeight);
  REFLECT_FIELD(fov);
  REFLECT_FIELD(nearPlane);
  REFLECT_FIELD(farPlane);
  REFLECT_FIELD(target);
  REFLECT_FIELD(transparencySortMode);
  REFLECT_PROPERTY(aspect, Aspect, SetAspect);
}

REFLECT_TYPE(engine::Renderer, engine::Component) {
  REFLECT_FIELD(sortLayer);
  REFLECT_FIELD(sortOrder);
  REFLECT_PROPERTY(sharedMaterial, SharedMaterial, SetSharedMaterial);
  // Copies share the source's materials with their own-copy marks clear (the setter clears
  // them), so a copy makes its own copies anew.
  REFLECT_PROPERTY_SAVED(sharedMaterials, SharedMaterials, SetSharedMaterials);
  REFLECT_NO_FACTORY();
}

REFLECT_TYPE(engine::SpriteDraw, engine::Renderer) {
  REFLECT_FIELD(sprite);
  REFLECT_FIELD(color);
  REFLECT_FIELD(flipX);
  REFLECT_FIELD(flipY);
}

REFLECT_TYPE(engine::MeshDraw, engine::Renderer) {}

REFLECT_TYPE(engine::MeshSource, engine::Component) { REFLECT_FIELD(mesh); }

REFLECT_TYPE(engine::LineDraw, engine::Renderer) {
  REFLECT_FIELD(useWorldSpace);
  REFLECT_FIELD(positions);
  REFLECT_FIELD(startColor);
  REFLECT_FIELD(endColor);
  REFLECT_FIELD(startWidth);
  REFLECT_FIELD(endWidth);
  REFLECT_FIELD(widthMultiplier);
  REFLECT_FIELD(loop);
  REFLECT_FIELD(capVertices);
  REFLECT_FIELD(cornerVertices);
  REFLECT_FIELD(alignment);
}

REFLECT_TYPE(engine::TrailDraw, engine::Renderer) {
  REFLECT_FIELD(startWidth);
  REFLECT_FIELD(endWidth);
  REFLECT_FIELD(time);
  REFLECT_FIELD(emitting);
}

REFLECT_TYPE(engine::Light, engine::Component) {
  REFLECT_FIELD(kind);
  REFLECT_FIELD(color);
  REFLECT_FIELD(intensity);
  REFLECT_FIELD(range);
}

REFLECT_TYPE(engine::ImageEffect, engine::Component) {
  REFLECT_NO_FACTORY();
}

REFLECT_TYPE(engine::ColorCurvesEffect, engine::ImageEffect) {
  REFLECT_FIELD(saturation);
  REFLECT_FIELD(redChannel);
  REFLECT_FIELD(greenChannel);
  REFLECT_FIELD(blueChannel);
  REFLECT_FIELD(updateTexture);
  REFLECT_METHOD(UpdateParameters);
}

REFLECT_TYPE(engine::BloomEffect, engine::ImageEffect) {
  REFLECT_FIELD(intensity);
  REFLECT_FIELD(threshold);
}
