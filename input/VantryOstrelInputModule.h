#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/input/TwoAxisInputControl.h"
#include "engine/ui/UiInputModule.h"

namespace engine {
class InputAction;
class InputDevice;
class TwoAxisAction;
}  // namespace engine

// The menus' input module: the event system's standard module fed by actions of the hero
// action set, so menus follow the player's bindings and the platform's accept style. It reads
// real time throughout, so menus navigate while the game is paused.
//
// A held direction moves once at once, again after moveRepeatFirstDuration, then every
// moveRepeatDelayDuration; a re-press within 0.1 s of the last held update keeps the fast
// repeat. The actions are held weakly: a destroyed set reads as no action.
class VantryOstrelInputModule : public engine::UiInputModule {
 public:
  VantryOstrelInputModule();

  float analogMoveThreshold = 0.5f;
  float moveRepeatFirstDuration = 0.8f;
  float moveRepeatDelayDuration = 0.1f;
  bool allowMouseInput = true;
  bool focusOnMouseHover = false;
  // The device whose direction feeds `direction`; null means the package's active device.
  engine::InputDevice* inputDevice = nullptr;
  engine::Vec3 thisMousePosition;
  engine::Vec3 lastMousePosition;
  // Each axis -1, 0 or 1.
  engine::Vec2 thisVectorState;
  engine::Vec2 lastVectorState;
  // Real-time seconds.
  float nextMoveRepeatTime = 0.0f;
  float lastVectorPressedTime = 0.0f;
  engine::TwoAxisInputControl direction;
  std::weak_ptr<engine::InputAction> SubmitAction;
  std::weak_ptr<engine::InputAction> CancelAction;
  std::weak_ptr<engine::InputAction> JumpAction;
  std::weak_ptr<engine::InputAction> CastAction;
  std::weak_ptr<engine::InputAction> AttackAction;
  // When unset (or gone), `direction` is read instead.
  std::weak_ptr<engine::TwoAxisAction> MoveAction;

  engine::InputDevice& Device() const;

  bool VectorIsPressed() const;
  bool VectorIsReleased() const { return !VectorIsPressed(); }
  bool VectorHasChanged() const;
  bool VectorWasPressed() const;
  bool MouseHasMoved() const;
  bool MouseButtonIsPressed() const;

  void Process() override;
  bool WantsActive() override;
  void Activate() override;
  void Tick() override;
  void OnPointerMoved(engine::UiPointerEventData& pointer) override;

  void OnFrame() override;

 private:
  void UpdateInputState();
  bool SendMoveEventToSelectedObject();
  void SendButtonEventToSelectedObject();
};
