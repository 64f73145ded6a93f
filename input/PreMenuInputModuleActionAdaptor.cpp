/*
 * Builds a fresh action set on each enable, binds its six plain actions to controller and keyboard
 * inputs, and hands submit, cancel and the combined move to the UI module. Disabling destroys the
 * set again.
 */
#include "input/PreMenuInputModuleActionAdaptor.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputControlType.h"
#include "engine/input/InputKey.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiActionModule.h"

using engine::InputControlType;
using engine::InputKey;

void PreMenuInputModuleActionAdaptor::OnEnable() {
  // Clears any set left by an earlier enable, so that replacing the pointer below cannot drop a
  // set that was not destroyed.
  DestroyActions();
  actions = std::make_unique<PreMenuInputModuleActions>();
  PreMenuInputModuleActions& a = *actions;
  a.Submit.AddDefaultBinding(InputControlType::Action1);
  a.Submit.AddDefaultBinding(InputKey::Space);
  a.Submit.AddDefaultBinding(InputKey::Return);
  a.Cancel.AddDefaultBinding(InputControlType::Action2);
  a.Cancel.AddDefaultBinding(InputKey::Escape);
  a.Up.AddDefaultBinding(InputControlType::LeftStickUp);
  a.Up.AddDefaultBinding(InputControlType::DPadUp);
  a.Up.AddDefaultBinding(InputKey::UpArrow);
  a.Down.AddDefaultBinding(InputControlType::LeftStickDown);
  a.Down.AddDefaultBinding(InputControlType::DPadDown);
  a.Down.AddDefaultBinding(InputKey::DownArrow);
  a.Left.AddDefaultBinding(InputControlType::LeftStickLeft);
  a.Left.AddDefaultBinding(InputControlType::DPadLeft);
  a.Left.AddDefaultBinding(InputKey::LeftArrow);
  a.Right.AddDefaultBinding(InputControlType::LeftStickRight);
  a.Right.AddDefaultBinding(InputControlType::DPadRight);
  a.Right.AddDefaultBinding(InputKey::RightArrow);
  // Move is built from the four directions, so they need no hand-over of their own.
  if (engine::UiActionModule* module = Object().Get<engine::UiActionModule>()) {
    module->SetActions(a.Share(a.Submit), a.Share(a.Cancel), a.Share(a.Move));
  }
}

// Destroy has to run while the pointer still holds the set. A repeated call finds null and does
// nothing.
void PreMenuInputModuleActionAdaptor::DestroyActions() {
  if (actions != nullptr) actions->Destroy();
  actions.reset();
}

REFLECT_TYPE(PreMenuInputModuleActionAdaptor, engine::Component) { REFLECT_METHOD(DestroyActions); }
