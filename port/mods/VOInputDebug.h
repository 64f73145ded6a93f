#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/input/Key.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"
#include "engine/ui/GuiStyle.h"

// The input bridge: one persistent component that feeds the virtual gamepad "VOVirtualPad"
// from the active joystick, a few keys and the on-screen touch pad, holds the frame rate at
// 120 and forwards the game's rumble to real pads and, on Android, to the phone's vibrator.
// The statics are written by the companion (layout settings) and the controller service
// (TouchEnabled); they go back to their initial values when the engine shuts down.
// Main thread only; nothing here throws outward.
class VOInputDebug : public engine::Component {
 public:
  // Touch-pad bits.
  static constexpr int32_t T_S = 1;
  static constexpr int32_t T_E = 2;
  static constexpr int32_t T_W = 4;
  static constexpr int32_t T_N = 8;
  static constexpr int32_t T_LB = 16;
  static constexpr int32_t T_RB = 32;
  static constexpr int32_t T_LT = 64;
  static constexpr int32_t T_RT = 128;
  static constexpr int32_t T_START = 256;
  static constexpr int32_t T_SELECT = 512;
  static constexpr int32_t T_DU = 1024;
  static constexpr int32_t T_DD = 2048;
  static constexpr int32_t T_DL = 4096;
  static constexpr int32_t T_DR = 8192;

  // One touch-pad button; the rectangle is in GUI pixels from the top left, y downwards.
  struct TBtn {
    int32_t bit = 0;
    engine::Rect r;
    std::string label;
  };

  // Key code of button 0 of the active joystick.
  static engine::Key joyBase;
  static bool joyIsXbox;
  static bool SwapFace;
  static bool VODualScreenDebug;
  // The axes of slots 1 and 2, slot 1 first: probed in debug mode.
  static std::vector<std::string> AXIS_NAMES;
  static bool TouchEnabled;
  static float TouchAlpha;

  // The start-up hook: on Android, the persistent object "VOInputBridge" with the bridge on it;
  // elsewhere nothing.
  static void Boot();
  static engine::Key JoyBtn(int n);
  // The raw reading of a named axis; 0 when it is not defined.
  static float Ax(std::string_view name);
  static std::vector<std::string> BuildSlotAxes(int slot);
  static std::vector<std::string> BuildAxisNames();
  static bool MenuFading();

  void BuildTouchRects();
  void UpdateTouchMask();
  void SetupRumble();
  void Buzz(int64_t ms, int amp);
  void PollRumble();

  // Device-layer id of the virtual pad; none when a real gamepad was present at creation.
  std::optional<int> virtualPad;
  bool framerateLogged = false;
  float nextFpsCheck = 0.0f;
  std::optional<std::string> dbLastScene;
  int32_t dbGuard = 0;
  int32_t dbHeldMask = 0;
  int32_t joySlot = 1;
  std::vector<std::string> joyAx = BuildSlotAxes(1);
  float nextJoyPoll = 0.0f;
  std::string lastJoyNames = "?";
  std::string lastIsDevices = "?";
  std::set<int> seenBtn;
  std::set<std::string> seenAxis;
  bool dbgLastRT = false;
  bool dbgBindingsDumped = false;
  float dbgBindingsNext = 0.0f;

  std::vector<TBtn> tbtns;
  int32_t touchMask = 0;
  std::optional<engine::GuiStyle> tcStyle;
  engine::JavaObject vibrator;
  std::optional<engine::JavaClass> vibEffect;
  bool amplitudeCtrl = false;
  bool vibSettingLogged = false;
  float lastAmp = -1.0f;
  float nextVib = 0.0f;
  int32_t vibPoll = 0;
  float lastPadAmp = -2.0f;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnGui() override;
  void OnDestroy() override;

 private:
  void FirstPresses();
  void PollJoysticks();
  void DebugBindings();
};
