#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/localisation/Localization/LanguageCode.h"

namespace engine {
class SceneObject;
}  // namespace engine

// Shows `target` (and hides `alt`) only in the languages that ask for it, as they stand at
// start.
class ActivatePerLanguage : public engine::Component {
 public:
  struct LangBoolPair {
    Tolvane::Localization::LanguageCode language = Tolvane::Localization::LanguageCode::N;
    bool activate = false;
  };

  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::SceneObject> alt;
  std::vector<LangBoolPair> languages;
  bool defaultActivation = true;

  void OnStart() override;
};
