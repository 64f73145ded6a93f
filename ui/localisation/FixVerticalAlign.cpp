/*
 * Adjusts a text field's line spacing and closing line feed; AlignAuto picks the spacing by
 * `labelFixType`, and Align applies it.
 */
#include "ui/localisation/FixVerticalAlign.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(FixVerticalAlign::LabelFixType, "FixVerticalAlign.LabelFixType") {
  REFLECT_ENUM_VALUE(Normal);
  REFLECT_ENUM_VALUE(KeyMap);
}

REFLECT_TYPE(FixVerticalAlign, engine::Component) {
  REFLECT_FIELD_NOSAVE(text);
  REFLECT_FIELD_NOSAVE(hasText);
  REFLECT_FIELD(labelFixType);
  REFLECT_METHOD(AlignText);
  REFLECT_METHOD(AlignTextKeymap);
  REFLECT_METHOD(AlignAuto);
}

void FixVerticalAlign::AlignAuto() {
  if (labelFixType == LabelFixType::KeyMap) {
    AlignTextKeymap();
  } else {
    AlignText();
  }
}

void FixVerticalAlign::Align(float lineSpacing) {
  // A failed lookup leaves `hasText` false, so the next call tries again.
  if (!hasText) {
    text = engine::Ref<engine::UiText>(Object().Get<engine::UiText>());
    hasText = text.Get() != nullptr;
  }
  engine::UiText* field = text.Get();
  if (field == nullptr || field->text.empty()) return;
  // Enable and start both align, so the line feed is added just once.
  if (field->text.back() != '\n') field->text.push_back('\n');
  field->lineSpacing = lineSpacing;
}
