#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InputHandler;
class VantryOstrelInputModule;

// Hands the hero actions to the menu input module on the same object, at its first frame.
class InputModuleActionAdaptor : public engine::Component {
 public:
  engine::Ref<InputHandler> inputHandler;
  engine::Ref<VantryOstrelInputModule> inputModule;

  void OnStart() override;
};
