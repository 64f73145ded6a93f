#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/localisation/Localization/LanguageCode.h"

namespace engine {
class TextLabel;
}  // namespace engine

// Puts a sheet text on the text label of its object at start and after every language switch.
// Only "<br>" breaks the line here; a typed "\n" stays as it is.
class SetTextGameText : public engine::Component {
 public:
  std::string sheetName;
  std::string convName;
  engine::Ref<engine::TextLabel> textMesh;

  void UpdateText();
  // The answer to the message every object gets after a switch.
  void ChangedLanguage(Tolvane::Localization::LanguageCode newLanguage);

  void OnCreate() override;
  void OnStart() override;
};
