#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"

namespace engine {

class UiEventSystem;

// Directions of a move event. The numbers are ours.
enum class UiMoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// Pointer buttons as the pointer events number them.
enum class UiPointerButton { Left = 0, Right = 1, Middle = 2 };

// What every UI event carries: the event system that sent it and whether a handler used it.
// Event data lives for the one send; handlers must not keep references to it.
struct UiEventData {
  UiEventSystem* eventSystem = nullptr;
  bool used = false;

  void Use() { used = true; }
};

// A move event: the direction and the axis values it was made from.
struct UiAxisEventData : UiEventData {
  UiMoveDirection moveDir = UiMoveDirection::None;
  Vec2 moveVector;
};

// A pointer event. Positions are screen pixels from the bottom left.
struct UiPointerEventData : UiEventData {
  UiPointerButton button = UiPointerButton::Left;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  int clickCount = 0;
  // The object under the pointer (the top-most hit graphic's object), the object that got
  // the last pointer-enter, and the object that took the press.
  Ref<SceneObject> pointerCurrent;
  Ref<SceneObject> pointerEnter;
  Ref<SceneObject> pointerPress;
};

}  // namespace engine
