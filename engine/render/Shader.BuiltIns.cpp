/*
 * Describes the built-in shaders and hands each to Define, which registers it under its name.
 * Running it again therefore replaces the entries and brings back removed ones, while other
 * shaders stay registered.
 */
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Leaves the id at 0; the Shader constructor fills it and stamps the property's type on the
// default, so callers may omit the value.
ShaderProperty Prop(std::string propName, ShaderPropertyType type, ShaderValue value = {}) {
  ShaderProperty p;
  p.name = std::move(propName);
  p.type = type;
  p.defaultValue = std::move(value);
  return p;
}

ShaderProperty MainTex() { return Prop("_MainTex", ShaderPropertyType::Texture); }
// White leaves any colour multiplied by it unchanged.
ShaderProperty Tint(const char* propName) {
  return Prop(propName, ShaderPropertyType::Color, ShaderValue::Colour(Color::White()));
}

}  // namespace

void Shader::DefineBuiltIns() {
  // The braces follow the member order of ShaderDefinition: name, properties, keywords, pass
  // count, render queue. This one has no keywords, one pass and queue 3000.
  Define({"Sprites/Default", {MainTex(), Tint("_Color")}, {}, 1, 3000});
  Define({"Sprites/Default-ColorFlash",
          {MainTex(), Tint("_Color"), Prop("_FlashAmount", ShaderPropertyType::Range),
           Tint("_FlashColor")},
          {},
          1,
          3000});
  Define({"UI/Default", {MainTex(), Tint("_Color"), Prop("_ClipRect", ShaderPropertyType::Vector)}, {}, 1, 3000});
  Define({"Unlit/Color", {Tint("_Color")}, {}, 1, 2000});
  Define({"Unlit/Texture", {MainTex()}, {}, 1, 2000});
  Define({"Text/Distance Field",
          {MainTex(), Tint("_FaceColor"), Tint("_Color"), Prop("_ClipRect", ShaderPropertyType::Vector)},
          {},
          1,
          3000});
  Define({"Hidden/BlitCopy", {MainTex()}, {}, 1, 2000});
  // The colour curves: a ramp texture of the three channel curves and the saturation.
  Define({"Hidden/ColorCurves",
          {MainTex(), Prop("_RgbTex", ShaderPropertyType::Texture),
           Prop("_Saturation", ShaderPropertyType::Float, ShaderValue::Float(1.0f))},
          {},
          1,
          2000});
  Define({"Hidden/Bloom",
          {MainTex(), Prop("_Intensity", ShaderPropertyType::Float, ShaderValue::Float(1.0f)),
           Prop("_Threshold", ShaderPropertyType::Float, ShaderValue::Float(0.5f))},
          {},
          4,
          2000});
  // The only built-in that declares a keyword.
  Define({"Vantry Ostrel/Light Blur",
          {MainTex(), Prop("_BlurInfo", ShaderPropertyType::Vector)},
          {"BLUR_PLANE"},
          2,
          2000});
}

}  // namespace engine
