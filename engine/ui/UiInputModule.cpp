/*
 * Turns keys, axes, mouse and touch into UI events. The event system asks WantsActive, then calls
 * Process on the module it chose and Deactivate on one it leaves. Process notifies the selected
 * object first, then handles navigation, then the pointer. Navigation goes to the selection, while
 * pointer events start from the object UiHitTester finds. pointer_ and clickTarget_ last between
 * updates, because hover changes and clicks are judged against earlier samples.
 */
#include "engine/ui/UiInputModule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/RawInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiExecute.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiHitTester.h"

REFLECT_TYPE(engine::UiInputModule, engine::Component) {
  REFLECT_FIELD(horizontalAxis);
  REFLECT_FIELD(verticalAxis);
}

namespace engine {

namespace {

// A non-zero axis wins over the keys. With an empty name, an unreadable axis or one at rest, the
// keys give -1, 0 or 1, and holding both gives 0.
float AxisOrKeys(const std::string& name, Key negative, Key positive) {
  float value = 0.0f;
  if (!name.empty() && RawInput::TryAxis(name, value) && value != 0.0f) return value;
  return (RawInput::Held(positive) ? 1.0f : 0.0f) - (RawInput::Held(negative) ? 1.0f : 0.0f);
}

bool SubmitPressed() {
  return RawInput::Pressed(Key::Return) || RawInput::Pressed(Key::KeypadEnter) || RawInput::Pressed(Key::Space);
}

// Runs from the object itself up to the root; HandleEnterExit relies on that order.
std::vector<SceneObject*> ChainToRoot(SceneObject* object) {
  std::vector<SceneObject*> chain;
  for (SceneObject* o = object; o != nullptr; o = UiExecute::Parent(*o)) chain.push_back(o);
  return chain;
}

}  // namespace

UiEventSystem* UiInputModule::EventSystem() const {
  // The system on the same object comes first, even when it is not the current one.
  if (UiEventSystem* own = Object().Get<UiEventSystem>()) return own;
  return UiEventSystem::Current();
}

bool UiInputModule::IsActiveModule() const {
  const UiEventSystem* es = EventSystem();
  return es != nullptr && es->CurrentModule() == this;
}

// The larger axis decides and a tie goes to the vertical: past the dead zone, (0.8, 0.5) is Right
// and (0.5, 0.5) is Up. A value exactly at the dead zone still counts as rest.
UiMoveDirection UiInputModule::MoveFromAxes(float x, float y, float deadZone) {
  if (std::fabs(x) <= deadZone && std::fabs(y) <= deadZone) return UiMoveDirection::None;
  if (std::fabs(x) > std::fabs(y)) return x > 0.0f ? UiMoveDirection::Right : UiMoveDirection::Left;
  return y > 0.0f ? UiMoveDirection::Up : UiMoveDirection::Down;
}

Vec2 UiInputModule::ReadMoveAxes() const {
  return {AxisOrKeys(horizontalAxis, Key::LeftArrow, Key::RightArrow),
          AxisOrKeys(verticalAxis, Key::DownArrow, Key::UpArrow)};
}

bool UiInputModule::WantsActive() {
  if (!IsActiveAndEnabled()) return false;
  if (SubmitPressed() || RawInput::Pressed(Key::Escape)) return true;
  const Vec2 move = ReadMoveAxes();
  if (MoveFromAxes(move.x, move.y) != UiMoveDirection::None) return true;
  const Vec3 delta = RawInput::MouseDelta();
  if (delta.x * delta.x + delta.y * delta.y > 0.0f) return true;
  if (RawInput::MouseButtonDown(0)) return true;
  return RawInput::TouchCount() > 0;
}

void UiInputModule::Deactivate() {
  // Leaving: the pointer no longer hovers anything.
  if (pointer_.pointerEnter) HandleEnterExit(pointer_, nullptr);
  // Forgetting the press means a release seen after this module returns sends neither pointer-up
  // nor click.
  pointer_.pointerPress = nullptr;
  clickTarget_ = nullptr;
}

void UiInputModule::Process() {
  UiEventSystem* es = EventSystem();
  if (es == nullptr) return;
  // A handler that uses this notice holds back move, submit and cancel for this update; the
  // pointer is still processed.
  bool used = SendUpdateToSelected();
  if (es->navigationEvents) {
    if (!used) used = ProcessMove(ReadMoveAxes());
    if (!used) ProcessSubmitCancelKeys();
  }
  if (RawInput::TouchCount() > 0) {
    ProcessTouch();
  } else {
    ProcessMouse();
  }
}

bool UiInputModule::SendUpdateToSelected() {
  UiEventSystem* es = EventSystem();
  if (es == nullptr || es->Selected() == nullptr) return false;
  UiEventData data;
  data.eventSystem = es;
  UiExecute::Send(es->Selected(), data, &IUiUpdateSelectedHandler::OnUpdateSelected);
  // False means that no handler claimed the event, not that none received it.
  return data.used;
}

bool UiInputModule::DoMove(UiMoveDirection direction, Vec2 moveVector) {
  UiEventSystem* es = EventSystem();
  if (es == nullptr || direction == UiMoveDirection::None || es->Selected() == nullptr) return false;
  UiAxisEventData data;
  data.eventSystem = es;
  data.moveDir = direction;
  data.moveVector = moveVector;
  UiExecute::Send(es->Selected(), data, &IUiMoveHandler::OnMove);
  return data.used;
}

bool UiInputModule::DoSubmit() {
  UiEventSystem* es = EventSystem();
  if (es == nullptr || es->Selected() == nullptr) return false;
  UiEventData data;
  data.eventSystem = es;
  UiExecute::Send(es->Selected(), data, &IUiSubmitHandler::OnSubmit);
  return data.used;
}

bool UiInputModule::DoCancel() {
  UiEventSystem* es = EventSystem();
  if (es == nullptr || es->Selected() == nullptr) return false;
  UiEventData data;
  data.eventSystem = es;
  UiExecute::Send(es->Selected(), data, &IUiCancelHandler::OnCancel);
  return data.used;
}

bool UiInputModule::ProcessMove(Vec2 axes, float deadZone) {
  const UiMoveDirection dir = MoveFromAxes(axes.x, axes.y, deadZone);
  const double now = Time::UnscaledNowDouble();
  // Returning to rest resets the repeat, so the next push moves at once even in the same
  // direction.
  if (dir == UiMoveDirection::None) {
    lastMove_ = UiMoveDirection::None;
    consecutiveMoves_ = 0;
    return false;
  }
  // A new direction moves at once; holding it repeats after the first delay, then at the
  // repeat delay.
  if (dir == lastMove_ && now < nextMoveTime_) return false;
  // With a first delay of 0.5 and a repeat delay of 0.1, a direction held from time 10 moves at
  // about 10, 10.5 and 10.6.
  consecutiveMoves_ = dir == lastMove_ ? consecutiveMoves_ + 1 : 1;
  lastMove_ = dir;
  nextMoveTime_ = now + (consecutiveMoves_ == 1 ? firstRepeatDelay_ : repeatDelay_);
  UiEventSystem* es = EventSystem();
  // With nothing selected, the push only restores the first selection. Returning false lets a
  // submit pressed in the same update reach that object.
  if (es != nullptr && es->Selected() == nullptr) {
    if (es->FirstSelected() != nullptr) es->SetSelected(es->FirstSelected());
    return false;
  }
  return DoMove(dir, axes);
}

bool UiInputModule::ProcessSubmitCancelKeys() {
  bool used = false;
  if (SubmitPressed()) used = DoSubmit();
  // DoCancel stands on the left so that it runs even when the submit was used.
  if (RawInput::Pressed(Key::Escape)) used = DoCancel() || used;
  return used;
}

void UiInputModule::ProcessMouse() {
  const Vec3 p = RawInput::MousePosition();
  ProcessPointer(Vec2(p.x, p.y), RawInput::MouseButtonDown(0), RawInput::MouseButtonUp(0));
}

void UiInputModule::ProcessTouch() {
  // Only the first touch drives the pointer.
  const TouchInfo touch = RawInput::Touch(0);
  const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  ProcessPointer(touch.position, touch.phase == TouchPhase::Began, ended);
}

void UiInputModule::ProcessPointer(Vec2 position, bool pressed, bool released) {
  UiEventSystem* es = EventSystem();
  pointer_.eventSystem = es;
  pointer_.used = false;
  pointer_.button = UiPointerButton::Left;
  // The first sample has no predecessor, so its delta is zero, yet it counts as moved.
  pointer_.delta = pointerKnown_ ? Vec2(position.x - pointer_.position.x, position.y - pointer_.position.y) : Vec2();
  const bool moved = !pointerKnown_ || pointer_.delta.x != 0.0f || pointer_.delta.y != 0.0f;
  pointer_.position = position;
  pointerKnown_ = true;
  SceneObject* over = UiHitTester::TopHit(position).object;
  pointer_.pointerCurrent = over;
  // The object under a resting pointer can change too, when the UI itself moves or appears.
  if (moved || pointer_.pointerEnter.Get() != over) OnPointerMoved(pointer_);

  if (pressed) {
    pointer_.pressPosition = position;
    // Pressing where nothing takes the selection clears it.
    if (es != nullptr && UiExecute::HandlerInParents<IUiSelectHandler>(over) != es->Selected() && !es->IsSelecting()) {
      es->SetSelected(nullptr);
    }
    SceneObject* press = UiExecute::SendUpwards(over, pointer_, &IUiPointerDownHandler::OnPointerDown);
    // Without a pointer-down handler the click handler's object takes the press, so it can still
    // get the pointer-up.
    if (press == nullptr) press = UiExecute::HandlerInParents<IUiPointerClickHandler>(over);
    pointer_.pointerPress = press;
    // Kept apart from the press: a child handling pointer-down inside a clickable parent takes the
    // press, while the parent is the click target.
    clickTarget_ = UiExecute::HandlerInParents<IUiPointerClickHandler>(over);
  }
  if (released) {
    UiExecute::Send(pointer_.pointerPress.Get(), pointer_, &IUiPointerUpHandler::OnPointerUp);
    SceneObject* clickNow = UiExecute::HandlerInParents<IUiPointerClickHandler>(over);
    // Comparing handler objects rather than hit graphics lets a press on a button's label and a
    // release on its icon count as one click.
    if (clickTarget_ && clickTarget_.Get() == clickNow) {
      ++pointer_.clickCount;
      UiExecute::Send(clickNow, pointer_, &IUiPointerClickHandler::OnPointerClick);
    }
    pointer_.pointerPress = nullptr;
    clickTarget_ = nullptr;
  }
}

void UiInputModule::OnPointerMoved(UiPointerEventData& pointer) {
  if (pointer.pointerEnter.Get() != pointer.pointerCurrent.Get()) HandleEnterExit(pointer, pointer.pointerCurrent.Get());
}

void UiInputModule::HandleEnterExit(UiPointerEventData& pointer, SceneObject* newEnter) {
  const std::vector<SceneObject*> oldChain = ChainToRoot(pointer.pointerEnter.Get());
  const std::vector<SceneObject*> newChain = ChainToRoot(newEnter);
  SceneObject* common = nullptr;
  // The first shared object is the nearest common ancestor. Moving from Panel/A to Panel/B finds
  // Panel, so A exits, B enters and Panel hears nothing. With no new object, common stays null and
  // the old chain exits up to the root.
  for (SceneObject* o : newChain) {
    if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) {
      common = o;
      break;
    }
  }
  for (SceneObject* o : oldChain) {
    if (o == common) break;
    UiExecute::Send(o, pointer, &IUiPointerExitHandler::OnPointerExit);
  }
  // Changed between the loops: exit handlers still see the old object in pointerEnter, enter
  // handlers the new one.
  pointer.pointerEnter = newEnter;
  for (SceneObject* o : newChain) {
    if (o == common) break;
    UiExecute::Send(o, pointer, &IUiPointerEnterHandler::OnPointerEnter);
  }
}

}  // namespace engine
