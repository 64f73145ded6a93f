#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"

// Corrects the vertical placement of an interface text field: a text gets a closing line feed
// and a tighter line spacing. Localised text components call it after they set a text.
class FixVerticalAlign : public engine::Component {
 public:
  enum class LabelFixType : int { Normal = 0, KeyMap = 1 };

  static constexpr float NormalLineSpacing = -0.33f;
  static constexpr float KeyMapLineSpacing = -0.05f;

  engine::Ref<engine::UiText> text;
  bool hasText = false;
  LabelFixType labelFixType = LabelFixType::Normal;

  // An empty text is left as it is, spacing included.
  void AlignText() { Align(NormalLineSpacing); }
  void AlignTextKeymap() { Align(KeyMapLineSpacing); }
  void AlignAuto();

  void OnEnable() override { AlignAuto(); }
  void OnStart() override { AlignAuto(); }

 private:
  void Align(float lineSpacing);
};
