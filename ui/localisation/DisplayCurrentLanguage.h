#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}  // namespace engine

// Shows the current language's own name, read from the main menu sheet, through a format text
// whose "{0}" takes the name.
class DisplayCurrentLanguage : public engine::Component {
 public:
  engine::Ref<engine::UiText> textObject;
  std::string replaceText = "({0})";

  void OnCreate() override;
  void OnEnable() override;
};
