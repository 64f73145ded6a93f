/*
 * Builds a small action set on enable, binds it, and hands its submit, cancel and move actions to
 * the stock UI module. The handler's controller event then calls BindAndApplyActions again, which
 * changes the bindings inside the same actions, so the module needs no second hand-over. Disable
 * undoes this in reverse: first the subscription, then the set.
 */
#include "input/InputModuleBinder.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputControlType.h"
#include "engine/input/InputKey.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiActionModule.h"

#include "input/InputHandler.h"
#include "persistence/Platform.h"

using engine::InputControlType;
using engine::InputKey;

void InputModuleBinder::OnEnable() {
  actions = std::make_unique<MyActionSet>();
  BindAndApplyActions();
  if (engine::UiActionModule* module = Object().Get<engine::UiActionModule>()) {
    module->SetActions(actions->Share(actions->Submit), actions->Share(actions->Cancel), actions->Share(actions->Move));
  }
  ih = engine::Ref<InputHandler>(InputHandler::Instance);
  if (InputHandler* handler = ih.Get()) {
    // The callback captures this, so the token is kept for Unsubscribe to take it off again.
    refreshToken_ = handler->RefreshActiveControllerEvent.Add(*this, [this] { BindAndApplyActions(); });
  }
}

// Can run twice, from OnDisable and then from OnDestroy: the token is -1 after the first call, so
// the second removes nothing.
void InputModuleBinder::Unsubscribe() {
  if (InputHandler* handler = ih.Get(); handler != nullptr && refreshToken_ >= 0) {
    handler->RefreshActiveControllerEvent.Remove(refreshToken_);
  }
  refreshToken_ = -1;
}

void InputModuleBinder::OnDisable() {
  // Must come before ih is reset, since Unsubscribe reaches the event through it.
  Unsubscribe();
  ih.Reset();
  if (actions != nullptr) actions->Destroy();
  actions.reset();
}

void InputModuleBinder::OnDestroy() { Unsubscribe(); }

void InputModuleBinder::BindAndApplyActions() {
  // The method is also open to reflection, so it can be called while disabled, when there is no
  // set.
  if (actions == nullptr) return;
  MyActionSet& a = *actions;
  a.Submit.ClearBindings();
  a.Cancel.ClearBindings();
  // OnEnable makes its first call before it has filled ih, so the handler is looked up here as
  // well.
  if (ih.Get() == nullptr) ih = engine::Ref<InputHandler>(InputHandler::Instance);
  const InputHandler* handler = ih.Get();
  const Platform* platform = Platform::Current();
  const bool japanese = handler != nullptr && platform != nullptr &&
                        platform->GetAcceptRejectInputStyle(handler->activeGamepadType) ==
                            Platform::AcceptRejectInputStyles::JapaneseStyle;
  // Only the two pad buttons trade places: Action1 cancels here and submits in the other branch,
  // Action2 the reverse. The keys are the same in both. Without a handler or platform the other
  // branch is taken.
  if (japanese) {
    a.Cancel.AddDefaultBinding(InputControlType::Action1);
    a.Cancel.AddDefaultBinding(InputKey::Escape);
    a.Submit.AddDefaultBinding(InputControlType::Action2);
    a.Submit.AddDefaultBinding(InputKey::Space);
    a.Submit.AddDefaultBinding(InputKey::Return);
  } else {
    a.Submit.AddDefaultBinding(InputControlType::Action1);
    a.Submit.AddDefaultBinding(InputKey::Space);
    a.Submit.AddDefaultBinding(InputKey::Return);
    a.Cancel.AddDefaultBinding(InputControlType::Action2);
    a.Cancel.AddDefaultBinding(InputKey::Escape);
  }
  struct Direction {
    engine::InputAction& action;
    InputKey key;
    InputControlType stick;
    InputControlType pad;
  };
  const Direction directions[] = {
      {a.Up, InputKey::UpArrow, InputControlType::LeftStickUp, InputControlType::DPadUp},
      {a.Down, InputKey::DownArrow, InputControlType::LeftStickDown, InputControlType::DPadDown},
      {a.Left, InputKey::LeftArrow, InputControlType::LeftStickLeft, InputControlType::DPadLeft},
      {a.Right, InputKey::RightArrow, InputControlType::LeftStickRight, InputControlType::DPadRight},
  };
  for (const Direction& d : directions) {
    d.action.ClearBindings();
    d.action.AddDefaultBinding(d.key);
    d.action.AddDefaultBinding(d.stick);
    d.action.AddDefaultBinding(d.pad);
  }
}

REFLECT_TYPE(InputModuleBinder, engine::Component) {
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_METHOD(BindAndApplyActions);
}
