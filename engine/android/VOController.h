#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/android/AndroidConfig.h"

namespace engine::android {

// The gamepad the detector reports. Type codes: 0 none, 1 Xbox, 2 PS4, 3 PS5, 4 Nintendo,
// 5 unknown.
struct ControllerPad {
  int type = 0;
  bool hasGamepad = false;
  int vid = 0;
  int pid = 0;
  std::string name;
};

// The stand-in for the port's Java helper com.zorvet.voaux.VOController. A change of the pad
// raises the change counter and, once started, sends OnControllerChanged with the pad's name to
// the object "VOControllerService" (delivered at the next frame).
class VOController final {
 public:
  static constexpr std::string_view ClassName = "com.zorvet.voaux.VOController";
  static constexpr std::string_view ServiceObject = "VOControllerService";

  explicit VOController(const AndroidConfig& config);
  ~VOController();
  VOController(const VOController&) = delete;
  VOController& operator=(const VOController&) = delete;

  void Register();

  void SetPad(ControllerPad pad);
  int ChangeSeq() const;
  bool Started() const;

  // What the stand-in shares with its Java peers and background work; opaque outside.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::android
