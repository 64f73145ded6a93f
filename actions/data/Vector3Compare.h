#pragma once

#include <string>

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

// Sends `equal` when each of x, y and z of the two vectors differs by at most `tolerance`,
// else `notEqual`.
class Vector3Compare final : public engine::Action {
 public:
  engine::Vec3Param vector3Variable1;
  engine::Vec3Param vector3Variable2;
  engine::FloatParam tolerance{0.0f};
  engine::EventRef equal;
  engine::EventRef notEqual;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;
  std::string ErrorCheck() override;

 private:
  void Test();
};
