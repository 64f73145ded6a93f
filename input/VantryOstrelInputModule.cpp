/*
 * Turns a quantised direction, button actions and the mouse into selection moves, submits, cancels
 * and pointer events for the event system. WantsActive refreshes the vector state before it
 * decides whether there is input, and Process then acts on that same state. The refresh should run
 * once per frame, ahead of Process: a second run would copy the current vector over the last one
 * and hide a fresh press. The state update and the move event share nextMoveRepeatTime as their
 * repeat clock.
 */
#include "input/VantryOstrelInputModule.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/MouseBindingSource.h"
#include "engine/input/RawInput.h"
#include "engine/input/TwoAxisAction.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiExecute.h"
#include "engine/ui/UiHandlers.h"
#include "flow/QuitToMenu.h"

#include "persistence/Platform.h"
#include "ui/menus/UIManager.h"

namespace {

bool IsZero(engine::Vec2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

// Locking keeps the action alive during the query; an expired pointer counts as not pressed.
bool Pressed(const std::weak_ptr<engine::InputAction>& action) {
  const std::shared_ptr<engine::InputAction> a = action.lock();
  return a != nullptr && a->WasPressed();
}

// Quantises one axis: -1 or +1 past the threshold (strictly), else 0.
float Quantise(float value, float threshold) {
  if (value < -threshold) return -1.0f;
  if (value > threshold) return 1.0f;
  return 0.0f;
}

}  // namespace

VantryOstrelInputModule::VantryOstrelInputModule() { direction.stateThreshold = analogMoveThreshold; }

engine::InputDevice& VantryOstrelInputModule::Device() const {
  return inputDevice != nullptr ? *inputDevice : engine::DeviceManager::ActiveDevice();
}

bool VantryOstrelInputModule::VectorIsPressed() const { return !IsZero(thisVectorState); }

bool VantryOstrelInputModule::VectorHasChanged() const {
  return !IsZero(engine::Vec2(thisVectorState.x - lastVectorState.x, thisVectorState.y - lastVectorState.y));
}

// True on the first update of a press and again once the repeat time has passed. A turn from right
// to up with no centred update between them waits for the repeat time like a held direction.
bool VantryOstrelInputModule::VectorWasPressed() const {
  if (!VectorIsPressed()) return false;
  return engine::Time::RealTime() > nextMoveRepeatTime || IsZero(lastVectorState);
}

bool VantryOstrelInputModule::MouseHasMoved() const {
  const float dx = thisMousePosition.x - lastMousePosition.x;
  const float dy = thisMousePosition.y - lastMousePosition.y;
  const float dz = thisMousePosition.z - lastMousePosition.z;
  return dx * dx + dy * dy + dz * dz > 0.0f;
}

bool VantryOstrelInputModule::MouseButtonIsPressed() const { return engine::RawInput::MouseButtonDown(0); }

void VantryOstrelInputModule::OnFrame() {
  direction.stateThreshold = analogMoveThreshold;
  direction.Filter(Device().Direction(), engine::Time::Delta());
}

void VantryOstrelInputModule::Tick() {
  lastMousePosition = thisMousePosition;
  thisMousePosition = engine::RawInput::MousePosition();
}

void VantryOstrelInputModule::UpdateInputState() {
  lastVectorState = thisVectorState;
  thisVectorState = engine::Vec2();
  const std::shared_ptr<engine::TwoAxisAction> move = MoveAction.lock();
  const engine::Vec2 source = move != nullptr ? move->Value() : direction.Value();
  // At a threshold of 0.5 a source of (0.7, -0.5) becomes (1, 0), since the threshold itself
  // counts as centred.
  thisVectorState.x = Quantise(source.x, analogMoveThreshold);
  thisVectorState.y = Quantise(source.y, analogMoveThreshold);
  // lastVectorPressedTime is left alone on release, because the next press measures its gap from
  // it.
  if (VectorIsReleased()) {
    nextMoveRepeatTime = 0.0f;
    return;
  }
  const float now = engine::Time::RealTime();
  // With the defaults, a press at 20.0 s after a long rest sets the repeat to 20.8; one that
  // follows a held update at 19.95 sets it to 20.1.
  if (IsZero(lastVectorState)) {
    // A quick re-press, or a flick through the centre, keeps the fast repeat.
    nextMoveRepeatTime = now - lastVectorPressedTime > 0.1f ? now + moveRepeatFirstDuration : now + moveRepeatDelayDuration;
  }
  lastVectorPressedTime = now;
}

bool VantryOstrelInputModule::WantsActive() {
  if (!IsActiveAndEnabled()) return false;
  UpdateInputState();
  if (Pressed(SubmitAction) || Pressed(CancelAction) || Pressed(JumpAction) || Pressed(CastAction) ||
      Pressed(AttackAction)) {
    return true;
  }
  if (VectorWasPressed()) return true;
  if (allowMouseInput && (MouseHasMoved() || MouseButtonIsPressed())) return true;
  return engine::RawInput::TouchCount() > 0;
}

// Both positions start equal, so mouse travel from before activation does not count as movement.
// FirstSelected is used only when nothing is selected yet.
void VantryOstrelInputModule::Activate() {
  UiInputModule::Activate();
  thisMousePosition = lastMousePosition = engine::RawInput::MousePosition();
  engine::UiEventSystem* es = EventSystem();
  if (es == nullptr) return;
  es->SetSelected(es->Selected() != nullptr ? es->Selected() : es->FirstSelected());
}

void VantryOstrelInputModule::Process() {
  engine::UiEventSystem* es = EventSystem();
  if (es == nullptr) return;
  const bool used = SendUpdateToSelected();
  // An update used by the selected object blocks navigation for this frame, and a used move holds
  // back the buttons. A move that was not used, or that only picked the first selection, lets them
  // through.
  if (es->navigationEvents && !used) {
    if (!SendMoveEventToSelectedObject()) SendButtonEventToSelectedObject();
  }
  // A hidden cursor hides the menus from the mouse as well.
  if (allowMouseInput && engine::Cursor::Visible()) ProcessMouse();
}

bool VantryOstrelInputModule::SendMoveEventToSelectedObject() {
  if (!VectorWasPressed()) return false;
  engine::UiEventSystem* es = EventSystem();
  if (es == nullptr) return false;
  const engine::UiMoveDirection dir = MoveFromAxes(thisVectorState.x, thisVectorState.y, 0.5f);
  bool used = false;
  if (dir != engine::UiMoveDirection::None) {
    if (es->Selected() == nullptr) {
      es->SetSelected(es->FirstSelected());
    } else {
      used = DoMove(dir, thisVectorState);
    }
    // The max keeps the longer first delay: a press at 20.0 has already set 20.8, and 20.1 must
    // not shorten it. A repeat at 20.81 moves the time on to 20.91.
    nextMoveRepeatTime = std::max(nextMoveRepeatTime, engine::Time::RealTime() + moveRepeatDelayDuration);
  }
  return used;
}

void VantryOstrelInputModule::SendButtonEventToSelectedObject() {
  engine::UiEventSystem* es = EventSystem();
  if (es == nullptr || es->Selected() == nullptr) return;
  // Buttons wait while a menu fades and while the game quits to the title.
  if (const UIManager* menus = UIManager::UnsafeInstance(); menus != nullptr && menus->IsFadingMenu()) return;
  if (QuitToMenu::IsQuitting()) return;
  const bool submit = Pressed(SubmitAction);
  const bool cancel = Pressed(CancelAction);
  const bool jump = Pressed(JumpAction);
  const bool attack = Pressed(AttackAction);
  const bool cast = Pressed(CastAction);
  Platform::MenuActions action = Platform::MenuActions::None;
  // The platform decides what the pressed buttons mean. Without one, submit wins over cancel, and
  // jump, attack and cast do nothing.
  if (Platform* platform = Platform::Current()) {
    action = platform->GetMenuAction(submit, cancel, jump, attack, cast);
  } else if (submit || cancel) {
    action = submit ? Platform::MenuActions::Submit : Platform::MenuActions::Cancel;
  }
  if (action == Platform::MenuActions::Submit) {
    DoSubmit();
  } else if (action == Platform::MenuActions::Cancel) {
    // A click bound to attack or cast must not back out of menus; the click is a pointer event.
    const std::shared_ptr<engine::InputAction> backOut = attack ? AttackAction.lock() : CastAction.lock();
    // The WasPressed test matters when CancelAction alone was pressed: the cast action is then
    // looked at, but its mouse binding does not hold the cancel back.
    if (backOut != nullptr && backOut->WasPressed() &&
        backOut->HasBinding(engine::MouseBindingSource(engine::InputMouse::LeftButton))) {
      return;
    }
    DoCancel();
  }
}

void VantryOstrelInputModule::OnPointerMoved(engine::UiPointerEventData& pointer) {
  // Read before the base call, which can replace pointerEnter. The selection then follows only
  // when the pointer enters another object, not on each move inside one.
  engine::SceneObject* before = pointer.pointerEnter.Get();
  UiInputModule::OnPointerMoved(pointer);
  if (!focusOnMouseHover || pointer.pointerEnter.Get() == before) return;
  // The hovered object may be a child of the selectable one, so its parents are searched too;
  // without a handler the selection stays.
  engine::SceneObject* target = engine::UiExecute::HandlerInParents<engine::IUiSelectHandler>(pointer.pointerEnter.Get());
  engine::UiEventSystem* es = EventSystem();
  if (target != nullptr && es != nullptr) es->SetSelected(target);
}

REFLECT_TYPE(VantryOstrelInputModule, engine::UiInputModule) {
  REFLECT_FIELD(analogMoveThreshold);
  REFLECT_FIELD(moveRepeatFirstDuration);
  REFLECT_FIELD(moveRepeatDelayDuration);
  REFLECT_FIELD(allowMouseInput);
  REFLECT_FIELD(focusOnMouseHover);
}
