// Registration of the text components, their enums and the font asset, so that scene files
// can name them and copies carry their settings. Layout is recomputed on read after any
// change, so plain fields need no setters.

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextLayout.h"
#include "engine/text/WorldText.h"

namespace {

// A font asset as data: a JSON record of its fields ({"emSize": 1, "lineHeight": 1.2}), named
// after its file, with the default material that FontAsset::Create gives. Labels hold fonts by
// shared owner, so the store's font serves lookups by path (Assets::Load<FontAsset>).
std::unique_ptr<engine::Object> LoadFont(const engine::TextData& source, std::string& error) {
  std::shared_ptr<engine::FontAsset> made = engine::FontAsset::Create(engine::Files::FileNameWithoutExtension(source.name));
  auto font = std::make_unique<engine::FontAsset>();
  font->material = made->material;
  font->emSize = made->emSize;
  font->lineHeight = made->lineHeight;
  const engine::JsonReadResult read = engine::Json::Read(source.Text(), *font);
  if (!read) {
    error = "Font asset \"" + source.name + "\" is not a FontAsset record: " + read.message;
    return nullptr;
  }
  return font;
}

// The one built-in font, served under whatever name is asked for, with the default material.
std::unique_ptr<engine::Object> MakeBuiltInFont() {
  std::shared_ptr<engine::FontAsset> made = engine::FontAsset::Create("Built-in Font");
  auto font = std::make_unique<engine::FontAsset>();
  font->name = made->name;
  font->material = made->material;
  return font;
}

const bool fontLoaderRegistered = [] {
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::FontAsset)), &LoadFont);
  engine::Assets::RegisterBuiltIn(std::type_index(typeid(engine::FontAsset)), &MakeBuiltInFont);
  return true;
}();

}  // namespace

REFLECT_ENUM(engine::TextAlignment, "TextAlignment") {
  REFLECT_ENUM_VALUE(TopLeft);
  REFLECT_ENUM_VALUE(Top);
  REFLECT_ENUM_VALUE(TopRight);
  REFLECT_ENUM_VALUE(TopJustified);
  REFLECT_ENUM_VALUE(MiddleLeft);
  REFLECT_ENUM_VALUE(Middle);
  REFLECT_ENUM_VALUE(MiddleRight);
  REFLECT_ENUM_VALUE(MiddleJustified);
  REFLECT_ENUM_VALUE(BottomLeft);
  REFLECT_ENUM_VALUE(Bottom);
  REFLECT_ENUM_VALUE(BottomRight);
  REFLECT_ENUM_VALUE(BottomJustified);
}

REFLECT_ENUM(engine::TextOverflow, "TextOverflow") {
  REFLECT_ENUM_VALUE(Overflow);
  REFLECT_ENUM_VALUE(Truncate);
  REFLECT_ENUM_VALUE(Page);
}

REFLECT_ENUM(engine::FontStyle, "FontStyle") {
  REFLECT_ENUM_VALUE(Normal);
  REFLECT_ENUM_VALUE(Bold);
  REFLECT_ENUM_VALUE(Italic);
  REFLECT_ENUM_VALUE(Underline);
  REFLECT_ENUM_VALUE(LowerCase);
  REFLECT_ENUM_VALUE(UpperCase);
}

REFLECT_ENUM(engine::TextAnchor, "TextAnchor") {
  REFLECT_ENUM_VALUE(UpperLeft);
  REFLECT_ENUM_VALUE(UpperCenter);
  REFLECT_ENUM_VALUE(UpperRight);
  REFLECT_ENUM_VALUE(MiddleLeft);
  REFLECT_ENUM_VALUE(MiddleCenter);
  REFLECT_ENUM_VALUE(MiddleRight);
  REFLECT_ENUM_VALUE(LowerLeft);
  REFLECT_ENUM_VALUE(LowerCenter);
  REFLECT_ENUM_VALUE(LowerRight);
}

REFLECT_ENUM(engine::WorldTextAlignment, "WorldTextAlignment") {
  REFLECT_ENUM_VALUE(Left);
  REFLECT_ENUM_VALUE(Center);
  REFLECT_ENUM_VALUE(Right);
}

// Made through FontAsset::Create only.
REFLECT_TYPE(engine::FontAsset, engine::Object) {
  REFLECT_FIELD(emSize);
  REFLECT_FIELD(lineHeight);
  REFLECT_FIELD(material);
  REFLECT_PROPERTY(fallbacks, Fallbacks, SetFallbacks);
  REFLECT_NO_FACTORY();
}

REFLECT_TYPE(engine::TextBox, engine::Component) { REFLECT_FIELD(size); }

REFLECT_TYPE(engine::TextLabel, engine::Renderer) {
  REFLECT_FIELD(text);
  REFLECT_FIELD(color);
  REFLECT_PROPERTY(alpha, Alpha, SetAlpha);
  REFLECT_FIELD(font);
  REFLECT_FIELD(fontSize);
  REFLECT_FIELD(autoSize);
  REFLECT_FIELD(fontSizeMin);
  REFLECT_FIELD(fontSizeMax);
  REFLECT_FIELD(wordWrap);
  REFLECT_FIELD(overflow);
  REFLECT_FIELD(alignment);
  REFLECT_FIELD(margins);
  REFLECT_FIELD(lineSpacing);
  REFLECT_FIELD(paragraphSpacing);
  REFLECT_FIELD(fontStyle);
  REFLECT_FIELD(richText);
  REFLECT_FIELD(shownPage);
  REFLECT_FIELD(visibleCharacters);
  REFLECT_METHOD(RebuildMesh);
}

REFLECT_TYPE(engine::WorldText, engine::Renderer) {
  REFLECT_FIELD(text);
  REFLECT_FIELD(font);
  REFLECT_FIELD(fontSize);
  REFLECT_FIELD(characterSize);
  REFLECT_FIELD(anchor);
  REFLECT_FIELD(alignment);
  REFLECT_FIELD(color);
  REFLECT_FIELD(lineSpacing);
  REFLECT_FIELD(richText);
}
