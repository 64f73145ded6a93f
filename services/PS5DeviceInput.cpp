/*
 * Answers pad queries through the engine's input-device layer instead of raw keys. The static
 * factory hands out the class defined here behind the base interface, and each getter then asks
 * for the active device afresh. No state is kept between calls, so a change of device shows at the
 * next query.
 */
#include "services/PS5DeviceInput.h"

#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"

namespace Tolvane::PS5 {

namespace {

// The device is looked up per call and not cached, so two getters called in a row can read
// different devices if the active one changes between them.
bool Pressed(engine::InputControlType type) { return engine::DeviceManager::ActiveDevice().GetControl(type).IsPressed(); }

}  // namespace

// Defined here so that the base header needs no knowledge of the derived class. The caller owns
// the result.
std::unique_ptr<PSInputBase> PSInputBase::GetPSInput() { return std::make_unique<PS5DeviceInput>(); }

engine::Vec2 PS5DeviceInput::GetThumbStickLeft() { return engine::DeviceManager::ActiveDevice().LeftStick().Value(); }
engine::Vec2 PS5DeviceInput::GetThumbStickRight() { return engine::DeviceManager::ActiveDevice().RightStick().Value(); }
bool PS5DeviceInput::GetL3() { return Pressed(engine::InputControlType::LeftStickButton); }
bool PS5DeviceInput::GetR3() { return Pressed(engine::InputControlType::RightStickButton); }
bool PS5DeviceInput::GetOptions() { return Pressed(engine::InputControlType::Options); }
// The face buttons map to Action1 to Action4 in the order cross, circle, square, triangle; a
// reordering would swap buttons for the player.
bool PS5DeviceInput::GetCross() { return Pressed(engine::InputControlType::Action1); }
bool PS5DeviceInput::GetCircle() { return Pressed(engine::InputControlType::Action2); }
bool PS5DeviceInput::GetSquare() { return Pressed(engine::InputControlType::Action3); }
bool PS5DeviceInput::GetTriangle() { return Pressed(engine::InputControlType::Action4); }
bool PS5DeviceInput::GetDpadRight() { return Pressed(engine::InputControlType::DPadRight); }
bool PS5DeviceInput::GetDpadLeft() { return Pressed(engine::InputControlType::DPadLeft); }
bool PS5DeviceInput::GetDpadUp() { return Pressed(engine::InputControlType::DPadUp); }
bool PS5DeviceInput::GetDpadDown() { return Pressed(engine::InputControlType::DPadDown); }
bool PS5DeviceInput::GetR1() { return Pressed(engine::InputControlType::RightBumper); }
// The triggers are reduced to pressed or not, so how far they are pulled is lost here.
bool PS5DeviceInput::GetR2() { return Pressed(engine::InputControlType::RightTrigger); }
bool PS5DeviceInput::GetL1() { return Pressed(engine::InputControlType::LeftBumper); }
bool PS5DeviceInput::GetL2() { return Pressed(engine::InputControlType::LeftTrigger); }
bool PS5DeviceInput::TouchPadButton() { return Pressed(engine::InputControlType::TouchPadButton); }

}  // namespace Tolvane::PS5
