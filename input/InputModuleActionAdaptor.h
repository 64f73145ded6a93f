#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InputHandler;
class VantryOstrelInputModule;

// Hands the hero actions to the menu input module on the same object, at its first frame.
// The module holds them weakly; when the handler has rebuilt its set since (it does so at its
// own start), the new set's actions are handed over, so the menus never go deaf.
class InputModuleActionAdaptor : public engine::Component {
 public:
  engine::Ref<InputHandler> inputHandler;
  engine::Ref<VantryOstrelInputModule> inputModule;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Bind(InputHandler& handler, VantryOstrelInputModule& module);

  bool bound_ = false;
};
