#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class FixVerticalAlign;
class GameManager;
namespace engine {
class UiText;
}  // namespace engine

// Fills an interface text field from a sheet and key, and again whenever the game manager
// asks localised texts to refresh. Typed line breaks ("\n" as two characters) and "<br>" both
// break the line.
class AutoLocalizeTextUI : public engine::Component {
 public:
  engine::Ref<engine::UiText> textField;
  std::string sheetTitle;
  std::string textKey;
  engine::Ref<FixVerticalAlign> textAligner;
  bool hasTextAligner = false;

  // Nothing without a text field.
  void RefreshTextFromLocalization();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<GameManager> gm_;
  engine::Event<>::Token refreshToken_ = 0;
};
