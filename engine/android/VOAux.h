#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/android/AndroidConfig.h"

namespace engine::android {

// The stand-in for the port's Java helper com.zorvet.voaux.VOAux: the second display (started,
// shown or hidden) and its touches. Touches are injected (Down, Move, Up with finger ids;
// positions normalised, x from 0 at the left and y from 0 at the top) and take effect at the
// next input update, so the state changes only between frames.
//
// A gesture runs from the first finger down to the last finger up. At its release the tap
// counter rises with the release position; the clean-tap counter rises too when one finger
// did it, it moved at most 0.02 display heights from where it went down (x scaled by
// 1240/1080) and it lasted at most 0.4 s. Counters start at 0 and positions at -1.
class VOAux final {
 public:
  static constexpr std::string_view ClassName = "com.zorvet.voaux.VOAux";
  static constexpr float CleanTapMove = 0.02f;
  static constexpr double CleanTapSeconds = 0.4;

  explicit VOAux(const AndroidConfig& config);
  ~VOAux();
  VOAux(const VOAux&) = delete;
  VOAux& operator=(const VOAux&) = delete;

  static constexpr int SecondDisplay = 1;

  void Register();
  // The input-update hook, after the engine's input: applies the touches injected since the
  // last one, after those the engine's input reports on display 1 (its began, moved and ended
  // touches as Down, Move and Up).
  void ApplyTouches();

  void Down(int finger, float x, float y);
  void Move(int finger, float x, float y);
  void Up(int finger, float x, float y);

  bool Started() const;
  // Started and not hidden since.
  bool Shown() const;
  // Every setShown value, in order.
  std::vector<bool> ShownCalls() const;
  void SetHasSecondary(bool attached);

  // What the stand-in shares with its Java peers and background work; opaque outside.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::android
