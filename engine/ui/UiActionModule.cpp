/*
 * Feeds the UI from three input actions for navigation and from raw input for mouse and touch.
 * WantsActive reports whether there is input worth taking over for, and Process delivers it. In
 * Process, the selected object's update comes first, then movement, then submit and cancel, each
 * skipped once an earlier step has used the input. Pointer handling runs regardless.
 */
#include "engine/ui/UiActionModule.h"

#include "engine/input/InputAction.h"
#include "engine/input/RawInput.h"
#include "engine/input/TwoAxisAction.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"

REFLECT_TYPE(engine::UiActionModule, engine::UiInputModule) { REFLECT_FIELD(moveDeadZone); }

namespace engine {

void UiActionModule::SetActions(const std::shared_ptr<InputAction>& submit, const std::shared_ptr<InputAction>& cancel,
                                const std::shared_ptr<TwoAxisAction>& move) {
  // Held weakly, so the caller must keep the actions alive; one that is gone acts as if never
  // pressed or moved.
  submit_ = submit;
  cancel_ = cancel;
  move_ = move;
}

Vec2 UiActionModule::MoveVector() const {
  auto move = move_.lock();
  return move != nullptr ? move->Value() : Vec2();
}

bool UiActionModule::WantsActive() {
  if (!IsActiveAndEnabled()) return false;
  auto submit = submit_.lock();
  auto cancel = cancel_.lock();
  if ((submit && submit->WasPressed()) || (cancel && cancel->WasPressed())) return true;
  const Vec2 move = MoveVector();
  // The same dead zone as in Process, so a slight stick offset doesn't activate the module.
  if (MoveFromAxes(move.x, move.y, moveDeadZone) != UiMoveDirection::None) return true;
  const Vec3 delta = RawInput::MouseDelta();
  if (delta.x * delta.x + delta.y * delta.y > 0.0f) return true;
  return RawInput::MouseButtonDown(0) || RawInput::TouchCount() > 0;
}

void UiActionModule::Process() {
  UiEventSystem* es = EventSystem();
  if (es == nullptr) return;
  bool used = SendUpdateToSelected();
  if (es->navigationEvents) {
    if (!used) {
      used = ProcessMove(MoveVector(), moveDeadZone);
    }
    if (!used) {
      auto submit = submit_.lock();
      auto cancel = cancel_.lock();
      if (submit && submit->WasPressed()) DoSubmit();
      if (cancel && cancel->WasPressed()) DoCancel();
    }
  }
  // While there is a touch, the mouse isn't processed.
  if (RawInput::TouchCount() > 0) {
    ProcessTouch();
  } else {
    ProcessMouse();
  }
}

}  // namespace engine
