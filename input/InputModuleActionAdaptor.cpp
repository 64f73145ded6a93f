/*
 * Connects the handler's hero actions to the menu input module on the same object. Start resolves
 * both ends and makes the first hand-over. Each later frame looks only for an expired submit
 * action and, on finding one, repeats the hand-over from the set the handler holds at that moment.
 */
#include "input/InputModuleActionAdaptor.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "flow/GameManager.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "input/VantryOstrelInputModule.h"

void InputModuleActionAdaptor::OnStart() {
  GameManager* manager = GameManager::UnsafeInstance();
  inputHandler = manager != nullptr ? manager->inputHandler : engine::Ref<InputHandler>();
  inputModule = engine::Ref<VantryOstrelInputModule>(Object().Get<VantryOstrelInputModule>());
  InputHandler* handler = inputHandler.Get();
  VantryOstrelInputModule* module = inputModule.Get();
  // A failed start leaves bound_ false, so OnFrame returns at once from then on and makes no
  // further attempt.
  if (handler == nullptr || module == nullptr || handler->inputActions == nullptr) {
    engine::Log::Error("Unable to bind player action set to Input Module.", this);
    return;
  }
  Bind(*handler, *module);
}

void InputModuleActionAdaptor::OnFrame() {
  if (!bound_) return;
  InputHandler* handler = inputHandler.Get();
  VantryOstrelInputModule* module = inputModule.Get();
  if (handler == nullptr || module == nullptr || handler->inputActions == nullptr) return;
  // Bind takes all six actions from one set, so the submit action alone serves as the sign that
  // the set is gone.
  if (module->SubmitAction.expired()) Bind(*handler, *module);
}

void InputModuleActionAdaptor::Bind(InputHandler& handler, VantryOstrelInputModule& module) {
  bound_ = true;
  HeroActions& actions = *handler.inputActions;
  module.SubmitAction = actions.Share(actions.menuSubmit);
  module.CancelAction = actions.Share(actions.menuCancel);
  module.JumpAction = actions.Share(actions.jump);
  module.CastAction = actions.Share(actions.cast);
  module.AttackAction = actions.Share(actions.attack);
  module.MoveAction = actions.Share(actions.moveVector);
}

REFLECT_TYPE(InputModuleActionAdaptor, engine::Component) {
  REFLECT_FIELD_NOSAVE(inputHandler);
  REFLECT_FIELD_NOSAVE(inputModule);
}
