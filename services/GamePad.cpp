/*
 * Keeps a fixed table of four pads, fills a pad's current frame from its input source and compares
 * it with the previous frame to find swipes. The table is numbered once during static
 * initialisation, while a registered engine hook puts the lock, the time-out and the pads' state
 * back to their defaults. No method here copies currentFrame into previousFrame, so the caller has
 * to do that before the read steps. The read steps do not look at the lock themselves; only Update
 * applies it, by blanking both frames.
 */
#include "services/GamePad.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "persistence/Platform.h"
#include "services/PSInputBase.h"
#include "services/PlaystationGamePadManager.h"

namespace Tolvane::PS5 {

// Defined in this order so the table exists before the set-up fills it.
std::array<GamePad, GamePad::PadCount> GamePad::gamePads;
GamePad* GamePad::activeGamePad = GamePad::SetUpPads();

namespace {

// The manager of an earlier engine is gone with it: a fresh engine starts unlocked and
// without a manager.
const bool gamePadRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"GamePad", 0, nullptr, [] {
    GamePad::initialised = false;
    GamePad::enableInput = true;
    GamePad::timeout = 0.0f;
    // playerId and refreshInterval are left out on purpose: SetUpPads assigns them once per
    // process and nothing would restore them.
    for (GamePad& pad : GamePad::gamePads) {
      pad.up = pad.right = pad.down = pad.left = false;
      pad.touchStart = {};
      pad.previousFrame = {};
      pad.currentFrame = {};
      pad.hasSetupGamepad = false;
      pad.input.reset();
    }
  }});
  return true;
}();

}  // namespace

// Both are defined here because the unique_ptr member needs the complete PSInputBase, which the
// header only forward-declares.
GamePad::GamePad() = default;
GamePad::~GamePad() = default;

// Gives pads 0 to 3 the refresh intervals 10 to 13 and returns pad 0 as the initial active pad.
GamePad* GamePad::SetUpPads() {
  for (int i = 0; i < PadCount; ++i) {
    gamePads[static_cast<size_t>(i)].playerId = i;
    gamePads[static_cast<size_t>(i)].refreshInterval = 10 + i;
  }
  return &gamePads[0];
}

void GamePad::Initialize() {
  if (initialised) return;
  // Set before the component is added, so a nested call cannot add a second manager.
  initialised = true;
  if (::Platform* platform = ::Platform::Current()) {
    platform->Object().AddComponent<PlaystationGamePadManager>();
    return;
  }
  engine::SceneObject& object = engine::SceneObject::Create("Playstation Gamepads");
  // The flag above blocks another creation, so this object has to outlive scene loads.
  object.KeepAcrossLoads();
  object.AddComponent<PlaystationGamePadManager>();
}

void GamePad::EnableInput(bool enable) {
  // Enabling input that is already enabled must not restart the grace period.
  if (enable == enableInput) return;
  enableInput = enable;
  if (enable) timeout = 1.0f;
}

GamePad* GamePad::GetGamepad(int playerID) {
  if (playerID < 0 || playerID >= PadCount) return nullptr;
  return &gamePads[static_cast<size_t>(playerID)];
}

// Tests what is held now, not edges, and applies no dead zone: the slightest stick deflection
// counts.
bool GamePad::AnyInput() const {
  const PS4GamePad& f = currentFrame;
  return f.cross || f.circle || f.triangle || f.square || f.dpad_down || f.dpad_right || f.dpad_up || f.dpad_left ||
         f.L1 || f.L2 || f.L3 || f.R1 || f.R2 || f.R3 || f.options || f.touchpad || f.touchNum > 0 ||
         f.thumbstick_left.SqrMagnitude() != 0.0f || f.thumbstick_right.SqrMagnitude() != 0.0f;
}

void GamePad::InitGamepad() {
  hasSetupGamepad = false;
  input = PSInputBase::GetPSInput();
  input->Init(*this);
}

void GamePad::Update() {
  // Every pad counts the shared time-out down, so with four pads a grace period of 1 ends
  // after a quarter of a second.
  if (timeout > 0.0f) timeout -= engine::Time::Delta();
  if (!enableInput || timeout > 0.0f) {
    // With touchNum 0 in both frames, a touch cut off by the lock is not taken for a lifted
    // finger.
    previousFrame = {};
    currentFrame = {};
  }
}

void GamePad::Thumbsticks() {
  if (!input) return;
  currentFrame.thumbstick_left = input->GetThumbStickLeft();
  currentFrame.thumbstick_right = input->GetThumbStickRight();
  currentFrame.L3 = input->GetL3();
  currentFrame.R3 = input->GetR3();
}

void GamePad::InputButtons() {
  if (!input) return;
  currentFrame.cross = input->GetCross();
  currentFrame.circle = input->GetCircle();
  currentFrame.square = input->GetSquare();
  currentFrame.triangle = input->GetTriangle();
}

void GamePad::DPadButtons() {
  if (!input) return;
  currentFrame.dpad_right = input->GetDpadRight();
  currentFrame.dpad_left = input->GetDpadLeft();
  currentFrame.dpad_up = input->GetDpadUp();
  currentFrame.dpad_down = input->GetDpadDown();
}

void GamePad::TriggerShoulderButtons() {
  if (!input) return;
  currentFrame.L2 = input->GetL2();
  currentFrame.R2 = input->GetR2();
  currentFrame.L1 = input->GetL1();
  currentFrame.R1 = input->GetR1();
}

void GamePad::TouchPad() {
  if (input) currentFrame.touchpad = input->TouchPadButton();
  // Needs the platform's touch data for this frame already in currentFrame.
  currentFrame.isTouching = currentFrame.touchNum > 0 || currentFrame.touchpad;
  if (previousFrame.touchNum == 0 && currentFrame.touchNum > 0) {
    touchStart = {static_cast<float>(currentFrame.touch0X), static_cast<float>(currentFrame.touch0Y)};
  }
  // Cleared on each call, so a swipe flag lasts until the next one.
  up = right = down = left = false;
  if (previousFrame.touchNum > 0 && currentFrame.touchNum == 0) {
    // The lift frame has no finger left, so the end point comes from the previous frame.
    const engine::Vec2 last{static_cast<float>(previousFrame.touch0X), static_cast<float>(previousFrame.touch0Y)};
    const engine::Vec2 delta = last - touchStart;
    // Compares squared lengths to avoid a root. From (100, 100) to (500, 150) the delta is (400,
    // 50), 162500 against 90000, so it sets right.
    if (delta.SqrMagnitude() >= SWIPE_THRESHOLD_SQR) {
      // A perfect diagonal counts as vertical.
      if (std::fabs(delta.x) > std::fabs(delta.y)) {
        (delta.x < 0.0f ? left : right) = true;
      } else {
        (delta.y < 0.0f ? up : down) = true;
      }
    }
  }
}

}  // namespace Tolvane::PS5
