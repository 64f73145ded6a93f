#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/JavaClass.h"
#include "persistence/GlobalEnums.Persistence.h"

namespace engine {
class Scene;
enum class LoadMode;
}  // namespace engine

// The persistent controller service: tells the game which gamepad family is in use, re-applies
// the game's controller mapping for it, keeps menu accept and cancel on the bottom and right
// face buttons and decides when the input bridge shows its touch pad. On Android it polls the
// port's gamepad detector once a second; elsewhere the forced family (or the Xbox 360 one) and
// the touch rule still apply. The statics are written every tick by the companion; they go
// back to their initial values when the engine shuts down. Main thread only.
class VOControllerService : public engine::Component {
 public:
  // The detector's type codes.
  static constexpr int32_t T_NONE = 0;
  static constexpr int32_t T_XBOX = 1;
  static constexpr int32_t T_PS4 = 2;
  static constexpr int32_t T_PS5 = 3;
  static constexpr int32_t T_NINTENDO = 4;
  static constexpr int32_t T_UNKNOWN = 5;

  // A forced family, or "AUTO" to follow the detector; any letter case.
  static std::string ForceType;
  // "on", "off" or "auto", any letter case.
  static std::string TouchMode;
  static bool WesternAccept;

  // The start-up hook: the persistent object "VOControllerService" with the service on it.
  static void Boot();

  GlobalEnums::GamepadType TargetType() const;
  void Apply(GlobalEnums::GamepadType t);
  void OnScene(engine::Scene& scene, engine::LoadMode mode);
  // Two rebinds, 1 s and 1.7 s of real time after the start.
  engine::Routine RebindMenuWesternSoon();
  void DoRebindMenuWestern();
  // The Android side's notice of a controller change, by name; the next poll re-reads.
  void OnControllerChanged(const std::string& text);

  // The detector's class; none off Android or when binding it failed.
  std::optional<engine::JavaClass> ctrl;
  int32_t lastSeq = std::numeric_limits<int32_t>::min();
  float nextPoll = 0.0f;
  float nextReassert = 0.0f;
  // -1: nothing applied since the last scene load, detector change or device change.
  int32_t lastApplied = -1;
  int32_t detType = 0;
  bool detHas = false;
  int32_t detVid = 0;
  int32_t detPid = 0;
  std::string detName;
  bool hookedDevice = false;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Poll();
  void UpdateTouch();
  void StartRebind();

  int sceneToken_ = -1;
  int deviceToken_ = -1;
};
