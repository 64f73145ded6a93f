#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Machine;
}

// Their names are the events the shake machines know.
enum class CameraShakeCues : int32_t {
  SmallShake = 0,
  SmallRumble = 1,
  MedRumble = 2,
  FocusRumble = 3,
  FallRumble = 4,
  FocusRumble2 = 5,
  BigRumble = 6,
  HugeRumble = 7,
};

// An object whose shake machine ("CameraShake") takes the shake cues; the camera parent
// carries the hub's. Enabled components are listed so that one call shakes them all.
class CameraShake : public engine::Component {
 public:
  engine::Ref<engine::Machine> cameraShakeFSM;

  static inline std::vector<engine::Ref<CameraShake>> cameraShakes;

  // Start-up hook: a new run starts with no shake registered.
  static void Init() { cameraShakes.clear(); }
  static void Shake(CameraShakeCues cue);
  void ShakeSingle(CameraShakeCues cue);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};
