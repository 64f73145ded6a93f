#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputAction.h"
#include "engine/input/TwoAxisAction.h"

class InputHandler;

// Feeds the package's stock UI module on the same object from a small action set of its own,
// bound to the platform's accept style and rebound whenever the controller in use changes.
// The set lives from enable to disable.
class InputModuleBinder : public engine::Component {
 public:
  class MyActionSet final : public engine::ActionSet {
   public:
    engine::InputAction& Submit = CreateAction("Submit");
    engine::InputAction& Cancel = CreateAction("Cancel");
    engine::InputAction& Left = CreateAction("Left");
    engine::InputAction& Right = CreateAction("Right");
    engine::InputAction& Up = CreateAction("Up");
    engine::InputAction& Down = CreateAction("Down");
    engine::TwoAxisAction& Move = CreateTwoAxisAction(Left, Right, Down, Up);
  };

  std::unique_ptr<MyActionSet> actions;
  engine::Ref<InputHandler> ih;

  // All as default bindings, after clearing the ones before.
  void BindAndApplyActions();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  int refreshToken_ = -1;
};
