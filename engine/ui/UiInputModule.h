#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiEventData.h"

namespace engine {

class UiEventSystem;

// The standard pointer-and-keyboard input module, and the base of game modules. The event
// system on the same object drives it (see UiEventSystem); every time it reads is unscaled.
//
// The base behaviour: WantsActive when a submit or cancel key went down, a move axis is past
// the dead zone, the mouse moved or its left button went down, or a touch is present.
// Process sends the update event to the selection, then (with navigation events) a move event
// from the axes, with repeats while the direction is held, and submit or cancel from their
// keys, then the pointer (touch 0 while touches are present, else the mouse).
// Axes: the named input axes `horizontalAxis` and `verticalAxis` when defined, else the arrow
// keys. Keys: Return, keypad Enter and Space submit; Escape cancels.
class UiInputModule : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  virtual bool WantsActive();
  virtual void Activate() {}
  virtual void Deactivate();
  virtual void Tick() {}
  virtual void Process();
  // Each pointer update in which the position or the object under the pointer changed;
  // the base sends the exit and enter notices.
  virtual void OnPointerMoved(UiPointerEventData& pointer);

  // The event system on this object, else the current one; null without any.
  UiEventSystem* EventSystem() const;
  bool IsActiveModule() const;

  // The update event to the selection; whether a handler used it.
  bool SendUpdateToSelected();
  // None when both |x| and |y| are at most the dead zone; else the direction of the larger.
  static UiMoveDirection MoveFromAxes(float x, float y, float deadZone = 0.5f);
  // The move event to every move handler on the selection; whether it was used. Nothing
  // (false) for None or without a selection.
  bool DoMove(UiMoveDirection direction, Vec2 moveVector = {});
  bool DoSubmit();
  bool DoCancel();
  // The mouse as pointer: position, enter and exit tracking, press, release and click.
  void ProcessMouse();
  void ProcessTouch();

  float FirstRepeatDelay() const noexcept { return firstRepeatDelay_; }
  void SetFirstRepeatDelay(float seconds) { firstRepeatDelay_ = seconds; }
  float RepeatDelay() const noexcept { return repeatDelay_; }
  void SetRepeatDelay(float seconds) { repeatDelay_ = seconds; }

  // The pointer as of the last pointer update.
  const UiPointerEventData& Pointer() const noexcept { return pointer_; }

 protected:
  // Reads the move axes (see the class comment).
  Vec2 ReadMoveAxes() const;
  // Moves by `axes` (through MoveFromAxes) with the repeat timing; whether the move was used.
  // Without a selection a move selects the first-selected object instead.
  bool ProcessMove(Vec2 axes, float deadZone = 0.5f);
  // Submit or cancel from their keys; whether the event was used.
  bool ProcessSubmitCancelKeys();
  // One pointer update from any source (pixels from the bottom left).
  void ProcessPointer(Vec2 position, bool pressed, bool released);
  // Sends exit notices up the old chain and enter notices up the new one, to the common
  // ancestor (exclusive).
  void HandleEnterExit(UiPointerEventData& pointer, SceneObject* newEnter);

 private:
  UiPointerEventData pointer_;
  bool pointerKnown_ = false;
  Ref<SceneObject> clickTarget_;
  UiMoveDirection lastMove_ = UiMoveDirection::None;
  double nextMoveTime_ = 0.0;
  int consecutiveMoves_ = 0;
  float firstRepeatDelay_ = 0.5f;
  float repeatDelay_ = 0.1f;
};

}  // namespace engine
