#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Vec2.h"

namespace Tolvane::PS5 {

class PSInputBase;

// The console pad library: a fixed table of four pads, each with this frame's and the last
// frame's state, press tests on the two, touch-pad swipes, and a global input lock with a
// short grace period. The table lives for the process; the lock and the set-up flag start
// afresh with each engine.
class GamePad {
 public:
  // One frame of one pad.
  struct PS4GamePad {
    engine::Vec2 thumbstick_left;
    engine::Vec2 thumbstick_right;
    bool cross = false;
    bool circle = false;
    bool triangle = false;
    bool square = false;
    bool dpad_down = false;
    bool dpad_right = false;
    bool dpad_up = false;
    bool dpad_left = false;
    bool L1 = false;
    bool L2 = false;
    bool L3 = false;
    bool R1 = false;
    bool R2 = false;
    bool R3 = false;
    bool options = false;
    bool touchpad = false;
    bool isTouching = false;
    int32_t touchNum = 0;
    int32_t touch0X = 0;
    int32_t touch0Y = 0;
    int32_t touch0ID = 0;
    int32_t touch1X = 0;
    int32_t touch1Y = 0;
    int32_t touch1ID = 0;
  };

  // The swipe flags of one pad, read through the pad.
  class SwipeInput {
   public:
    explicit SwipeInput(const GamePad& pad) : gamePad(&pad) {}
    bool Up() const { return gamePad->up; }
    bool Right() const { return gamePad->right; }
    bool Down() const { return gamePad->down; }
    bool Left() const { return gamePad->left; }

    const GamePad* gamePad;
  };

  static constexpr int PadCount = 4;
  static constexpr float SWIPE_THRESHOLD = 300.0f;
  static constexpr float SWIPE_THRESHOLD_SQR = 90000.0f;

  static GamePad* activeGamePad;
  static std::array<GamePad, PadCount> gamePads;
  static inline bool initialised = false;
  static inline bool enableInput = true;
  // Shared by all pads: each pad's Update counts it down.
  static inline float timeout = 0.0f;

  GamePad();
  ~GamePad();
  GamePad(const GamePad&) = delete;
  GamePad& operator=(const GamePad&) = delete;

  // Adds the pad manager once: to the current platform's object, else to a new persistent
  // object "Playstation Gamepads".
  static void Initialize();
  // Enabling again starts a grace period of one (shared) second of pad updates.
  static void EnableInput(bool enable);
  static bool IsInputEnabled() { return enableInput; }
  // The pad of index 0..3; null for any other id.
  static GamePad* GetGamepad(int playerID);

  // Rising edges: released in the previous frame, held in the current one.
  bool IsSquarePressed() const { return !previousFrame.square && currentFrame.square; }
  bool IsCirclePressed() const { return !previousFrame.circle && currentFrame.circle; }
  bool IsTrianglePressed() const { return !previousFrame.triangle && currentFrame.triangle; }
  bool IsCrossPressed() const { return !previousFrame.cross && currentFrame.cross; }
  bool IsDpadDownPressed() const { return !previousFrame.dpad_down && currentFrame.dpad_down; }
  bool IsDpadRightPressed() const { return !previousFrame.dpad_right && currentFrame.dpad_right; }
  bool IsDpadUpPressed() const { return !previousFrame.dpad_up && currentFrame.dpad_up; }
  bool IsDpadLeftPressed() const { return !previousFrame.dpad_left && currentFrame.dpad_left; }
  bool IsR3Pressed() const { return !previousFrame.R3 && currentFrame.R3; }
  bool IsTouchpadPressed() const { return !previousFrame.touchpad && currentFrame.touchpad; }
  engine::Vec2 GetThumbstickLeft() const { return currentFrame.thumbstick_left; }
  engine::Vec2 GetThumbstickRight() const { return currentFrame.thumbstick_right; }
  bool AnyInput() const;
  bool IsConnected() const { return false; }

  // Takes a fresh source from PSInputBase::GetPSInput and initialises it for this pad.
  void InitGamepad();
  void RefreshUserDetails() {}
  // Runs the shared time-out and clears both frames while input is locked. It reads nothing:
  // a build that uses the pads keeps the last frame in previousFrame and then fills
  // currentFrame through the read steps and the platform's touch data, in that order.
  void Update();
  void ToggleGamePad(bool active) { hasSetupGamepad = active; }

  // Read steps: each fills part of currentFrame from the pad's source.
  void Thumbsticks();
  void InputButtons();
  void DPadButtons();
  void TriggerShoulderButtons();
  // The touch-pad button and the swipe of a lifted finger (counted only in the lift frame).
  void TouchPad();

  int32_t playerId = -1;
  int32_t refreshInterval = 10;
  bool up = false;
  bool right = false;
  bool down = false;
  bool left = false;
  engine::Vec2 touchStart;
  PS4GamePad previousFrame;
  PS4GamePad currentFrame;
  SwipeInput Swipes{*this};
  bool hasSetupGamepad = false;
  std::unique_ptr<PSInputBase> input;

 private:
  static GamePad* SetUpPads();
};

}  // namespace Tolvane::PS5
