#pragma once

#include "engine/input/InputControlType.h"
#include "persistence/GlobalEnums.Persistence.h"

// The controller button of each action the player may rebind, one record per gamepad type.
// The settings store it as its JSON record: the field order and the numbers are the stored form.
struct ControllerMapping {
  GlobalEnums::GamepadType gamepadType = GlobalEnums::GamepadType::NONE;
  engine::InputControlType jump = engine::InputControlType::Action1;
  engine::InputControlType attack = engine::InputControlType::Action3;
  engine::InputControlType dash = engine::InputControlType::RightTrigger;
  engine::InputControlType cast = engine::InputControlType::Action2;
  engine::InputControlType superDash = engine::InputControlType::LeftTrigger;
  engine::InputControlType dreamNail = engine::InputControlType::Action4;
  engine::InputControlType quickMap = engine::InputControlType::LeftBumper;
  engine::InputControlType quickCast = engine::InputControlType::RightBumper;
};
