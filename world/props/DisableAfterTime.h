#pragma once

#include <string>

#include "engine/core/Component.h"

// Once `waitTime` seconds of game time have passed since the enable: with `sendEvent` set, sends
// it to the object's own machines on every frame from then on; otherwise switches the object
// off.
class DisableAfterTime : public engine::Component {
 public:
  float waitTime = 5.0f;
  float disableTime = 0.0f;
  std::string sendEvent;

 protected:
  void OnEnable() override;
  void OnFrame() override;
};
