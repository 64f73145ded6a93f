#pragma once

#include <string>

#include "engine/input/ActionSet.h"
#include "engine/input/InputAction.h"
#include "engine/input/TwoAxisAction.h"

// The one action set through which keyboard, mouse and controller reach the hero and the
// menus. The actions are made in declaration order; their names select label keys and appear
// in logs, so they are fixed. The set owns them: the references live as long as the set.
class HeroActions final : public engine::ActionSet {
 public:
  HeroActions() = default;

  engine::InputAction& menuSubmit = Make("Submit");
  engine::InputAction& menuCancel = Make("Cancel");
  engine::InputAction& left = Make("Left", 0.3f);
  engine::InputAction& right = Make("Right", 0.3f);
  engine::InputAction& up = Make("Up", 0.5f);
  engine::InputAction& down = Make("Down", 0.5f);
  engine::TwoAxisAction& moveVector = MakeStick(left, right, down, up);
  engine::InputAction& rs_up = Make("RS_Up", 0.5f);
  engine::InputAction& rs_down = Make("RS_Down", 0.5f);
  engine::InputAction& rs_left = Make("RS_Left", 0.3f);
  engine::InputAction& rs_right = Make("RS_Right", 0.3f);
  engine::TwoAxisAction& rightStick = MakeStick(rs_left, rs_right, rs_down, rs_up);
  engine::InputAction& jump = Make("Jump");
  engine::InputAction& attack = Make("Attack");
  engine::InputAction& evade = Make("Evade");
  engine::InputAction& dash = Make("Dash");
  engine::InputAction& superDash = Make("Super Dash");
  engine::InputAction& dreamNail = Make("Dream Nail");
  engine::InputAction& cast = Make("Cast");
  engine::InputAction& focus = Make("Focus");
  engine::InputAction& quickMap = Make("Quick Map");
  engine::InputAction& quickCast = Make("Quick Cast");
  engine::InputAction& textSpeedup = Make("TextSpeedup");
  engine::InputAction& skipCutscene = Make("SkipCutscene");
  engine::InputAction& openInventory = Make("openInventory");
  engine::InputAction& paneRight = Make("Pane Right");
  engine::InputAction& paneLeft = Make("Pane Left");
  engine::InputAction& pause = Make("Pause");

 private:
  // A negative threshold keeps the package's default.
  engine::InputAction& Make(std::string name, float stateThreshold = -1.0f);
  engine::TwoAxisAction& MakeStick(engine::InputAction& negativeX, engine::InputAction& positiveX,
                                   engine::InputAction& negativeY, engine::InputAction& positiveY);
};
