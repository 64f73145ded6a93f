#pragma once

#include <string>

#include "engine/core/Component.h"

// Animation events that shake or rumble the gameplay camera through its shake machine.
// Nothing happens while the component is switched off.
class CameraControlAnimationEvents : public engine::Component {
 public:
  void SendCameraEvent(const std::string& eventName);
  // A name the shake machine does not define is ignored, like an event it does not handle.
  void SetCameraBool(const std::string& boolName, bool value);

  void BigShake() { SendCameraEvent("BigShake"); }
  void SmallShake() { SendCameraEvent("SmallShake"); }
  void AverageShake() { SendCameraEvent("AverageShake"); }
  void EnemyKillShake() { SendCameraEvent("EnemyKillShake"); }
  void SmallRumble() { SetCameraBool("RumblingSmall", true); }
  void MedRumble() { SetCameraBool("RumblingMed", true); }
  void BigRumble() { SetCameraBool("RumblingBig", true); }
  void StopRumble();
};
