#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}

// Writes the game's version text into the text field of its own object.
class SetVersionNumber : public engine::Component {
 public:
  engine::Ref<engine::UiText> textUi;

 protected:
  void OnCreate() override;
  void OnStart() override;
};
