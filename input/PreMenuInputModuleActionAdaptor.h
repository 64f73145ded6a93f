#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputAction.h"
#include "engine/input/TwoAxisAction.h"

// Feeds the package's stock UI module on the same object before the input handler exists
// (the scenes ahead of the title), with fixed bindings whatever the accept style. The set
// lives from enable to disable.
class PreMenuInputModuleActionAdaptor : public engine::Component {
 public:
  class PreMenuInputModuleActions final : public engine::ActionSet {
   public:
    engine::InputAction& Submit = CreateAction("Submit");
    engine::InputAction& Cancel = CreateAction("Cancel");
    engine::InputAction& Left = CreateAction("Move Left");
    engine::InputAction& Right = CreateAction("Move Right");
    engine::InputAction& Up = CreateAction("Move Up");
    engine::InputAction& Down = CreateAction("Move Down");
    engine::TwoAxisAction& Move = CreateTwoAxisAction(Left, Right, Down, Up);
  };

  std::unique_ptr<PreMenuInputModuleActions> actions;

  void DestroyActions();

  void OnEnable() override;
  void OnDisable() override { DestroyActions(); }
};
