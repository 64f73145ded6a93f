/*
 * Draws the on-screen pad, turns touches into a bit mask and plays the game's rumble on connected
 * gamepads and the phone's vibrator. UpdateTouchMask rebuilds the button rectangles and the mask;
 * OnGui only reads both to draw, while the frame step merges the mask into the virtual pad's
 * state. SetupRumble has to run first, because Buzz does nothing while the vibrator object is
 * null. PollRumble then samples the vibration mixer and passes on changes in strength.
 */
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Devices.h"
#include "engine/input/RawInput.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Gui.h"
#include "input/Vibration/GamepadVibrationMixer.h"
#include "input/Vibration/VibrationManager.h"
#include "port/mods/VOInputDebug.h"

namespace {

constexpr float PadEpsilon = 0.03f;
constexpr float PhoneEpsilon = 0.06f;
constexpr float Silent = 0.02f;
// A new pulse is due 0.14 s after the last one, yet each pulse lasts 180 ms. The 40 ms of overlap
// hides the gap that PollRumble's every-third-frame check would otherwise leave, about 25 ms at
// 120 frames per second.
constexpr float PulseSeconds = 0.14f;
constexpr int64_t PulseMs = 180;
constexpr float PressedAlphaGain = 2.3f;
constexpr int MinFontSize = 14;

std::string SettingName(VibrationManager::VibrationSettings setting) {
  switch (setting) {
    case VibrationManager::VibrationSettings::On: return "On";
    case VibrationManager::VibrationSettings::Reduced: return "Reduced";
    case VibrationManager::VibrationSettings::Off: return "Off";
  }
  return std::to_string(static_cast<int>(setting));
}

// Left and top edges are inside, right and bottom edges outside, so a point on the border of two
// touching buttons presses just one of them.
bool Holds(const engine::Rect& r, float x, float y) {
  return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

}  // namespace

// All sizes derive from the screen height; the width only places the right-hand and middle
// buttons. At 1920x1080, u is 120, m is 72 and d is 180, so the left cross is centred on (252,
// 828) and its up button covers x 192 to 312, y 648 to 768.
void VOInputDebug::BuildTouchRects() {
  tbtns.clear();
  const auto W = float(engine::Screen::Width());
  const auto H = float(engine::Screen::Height());
  const float u = H / 9.0f;
  const float m = 0.6f * u;
  const float d = 1.5f * u;
  const float cx = m + d;
  const float fx = W - m - d;
  const float cy = H - m - d;
  const float small = 0.72f * u;
  tbtns = {
      {T_DU, {cx - u / 2, cy - d, u, u}, "^"},
      {T_DD, {cx - u / 2, cy + u / 2, u, u}, "v"},
      {T_DL, {cx - d, cy - u / 2, u, u}, "<"},
      {T_DR, {cx + u / 2, cy - u / 2, u, u}, ">"},
      {T_S, {fx - u / 2, cy + u / 2, u, u}, "A"},
      {T_E, {fx + u / 2, cy - u / 2, u, u}, "B"},
      {T_W, {fx - d, cy - u / 2, u, u}, "X"},
      {T_N, {fx - u / 2, cy - d, u, u}, "Y"},
      {T_LT, {m, m, d, small}, "LT"},
      {T_LB, {m, m + 0.8f * u, d, small}, "LB"},
      {T_RT, {fx, m, d, small}, "RT"},
      {T_RB, {fx, m + 0.8f * u, d, small}, "RB"},
      {T_SELECT, {W / 2 - 1.7f * u, H - m - small, 1.4f * u, small}, "SEL"},
      {T_START, {W / 2 + 0.3f * u, H - m - small, 1.4f * u, small}, "STA"},
  };
}

void VOInputDebug::UpdateTouchMask() {
  // Cleared before the early return, so switching the touch pad off under a finger leaves no
  // button held.
  touchMask = 0;
  if (!TouchEnabled || !virtualPad) return;
  // Rebuilt every frame so that a rotation or a resize is followed at once.
  BuildTouchRects();
  const auto H = float(engine::Screen::Height());
  // Input positions count y from the bottom while the rectangles count from the top, hence the
  // flip: at height 1080 a touch at y 150 is tested at 930.
  const auto press = [this, H](float x, float yFromBottom) {
    const float y = H - yFromBottom;
    for (const TBtn& button : tbtns) {
      if (Holds(button.r, x, y)) touchMask |= button.bit;
    }
  };
  for (int i = 0; i < engine::RawInput::TouchCount(); ++i) {
    const engine::TouchInfo touch = engine::RawInput::Touch(i);
    // A finished touch must not count, or its button would stay down after the finger has left.
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
    press(touch.position.x, touch.position.y);
  }
  // The left mouse button presses as well. Bits are OR-ed together, so a pointer reporting the
  // same spot as a touch changes nothing.
  if (engine::RawInput::MouseButton(0)) {
    const engine::Vec3 mouse = engine::RawInput::MousePosition();
    press(mouse.x, mouse.y);
  }
}

void VOInputDebug::OnGui() {
  if (!TouchEnabled || !virtualPad) return;
  // Drawing may come before the first mask update with the pad enabled, when no rectangles exist
  // yet.
  if (tbtns.empty()) BuildTouchRects();
  // Built on the first draw and then kept. At height 1080 the font size is 49; MinFontSize is the
  // floor for small screens.
  if (!tcStyle) {
    engine::GuiStyle style = engine::Gui::skin.box;
    style.alignment = engine::TextAlignment::Middle;
    style.bold = true;
    style.fontSize = float(std::max(MinFontSize, engine::Math::RoundInt(float(engine::Screen::Height()) / 22.0f)));
    tcStyle = style;
  }
  // The GUI colour is shared state, so it is put back after the loop to keep later GUI drawing
  // from being tinted.
  const engine::Color previous = engine::Gui::color;
  for (const TBtn& button : tbtns) {
    const bool down = (touchMask & button.bit) != 0;
    engine::Color colour = engine::Color::White();
    // With the default alpha of 0.32 a pressed button is drawn at about 0.74.
    colour.a = down ? engine::Math::Clamp01(TouchAlpha * PressedAlphaGain) : TouchAlpha;
    engine::Gui::color = colour;
    engine::Gui::Box(button.r, button.label, *tcStyle);
  }
  engine::Gui::color = previous;
}

void VOInputDebug::SetupRumble() {
  try {
    if (engine::App::Platform() == engine::PlatformId::Android) {
      {
        engine::JavaClass player(engine::JavaBridge::PlayerClassName);
        engine::JavaObject activity = player.GetStatic<engine::JavaObject>("currentActivity");
        player.Dispose();
        vibrator = activity.Call<engine::JavaObject>("getSystemService", std::string("vibrator"));
      }
      // The vibrator is fetched before this class. If the class cannot be loaded, the outer
      // handler logs it and Buzz still works with plain durations.
      vibEffect.emplace("android.os.VibrationEffect");
      try {
        amplitudeCtrl = !vibrator.IsNull() && vibrator.Call<bool>("hasAmplitudeControl");
      } catch (const std::exception&) {
        amplitudeCtrl = false;
      }
    }
    // Only the file's presence matters. It is not removed here, so the test pulse repeats at each
    // setup until someone deletes it.
    if (engine::Files::FileExists(engine::Files::Combine(engine::App::PersistentFolder(), "rumbletest"))) {
      engine::App::HandheldVibrate();
      Buzz(220, 255);
      engine::Log::Info("VOINPUT rumble self-test fired");
    }
    engine::Log::Info(engine::Format("VOINPUT rumble: vibrator={0} ampCtrl={1}", !vibrator.IsNull(), amplitudeCtrl));
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VOINPUT rumble setup err ") + e.what());
  }
}

void VOInputDebug::Buzz(int64_t ms, int amp) {
  if (vibrator.IsNull()) return;
  try {
    // An amplitude must lie in 1 to 255 for createOneShot, hence the clamp. Without amplitude
    // control the strength is dropped and only the duration is used.
    if (vibEffect && !vibEffect->IsDisposed() && amplitudeCtrl) {
      engine::JavaObject effect =
          vibEffect->CallStatic<engine::JavaObject>("createOneShot", ms, int32_t(engine::Math::Clamp(amp, 1, 255)));
      vibrator.Call("vibrate", effect);
      effect.Dispose();
    } else {
      vibrator.Call("vibrate", ms);
    }
  } catch (const std::exception&) {
    // The next pulse tries again.
  }
}

void VOInputDebug::PollRumble() {
  // Works on the first call and then on every third one.
  if (vibPoll++ % 3 != 0) return;

  float s = 0.0f;
  float l = 0.0f;
  try {
    // A missing mixer or one of another type leaves both values at zero and so counts as silence.
    if (const auto* mixer = dynamic_cast<const GamepadVibrationMixer*>(VibrationManager::GetMixer())) {
      s = engine::Math::Clamp01(mixer->CurrentValues().Small);
      l = engine::Math::Clamp01(mixer->CurrentValues().Large);
    }
    if (!vibSettingLogged) {
      vibSettingLogged = true;
      engine::Log::Info("VOINPUT rumble poll live, setting=" + SettingName(VibrationManager::VibrationSetting()));
    }
  } catch (const std::exception&) {
    // A failed read also counts as silence, so the motors stop instead of running on with an old
    // value.
    s = l = 0.0f;
  }
  const float a = std::max(s, l);

  // Real pads connected after start.
  if (std::abs(a - lastPadAmp) > PadEpsilon || (a <= Silent && lastPadAmp > Silent)) {
    lastPadAmp = a;
    const bool quiet = a <= Silent;
    try {
      for (const engine::DeviceInfo& device : engine::Devices::List()) {
        if (!device.isGamepad || (virtualPad && device.id == *virtualPad)) continue;
        engine::Devices::SetMotorSpeeds(device.id, quiet ? 0.0f : l, quiet ? 0.0f : s);
      }
    } catch (const std::exception&) {
    }
  }

  // The phone: overlapping pulses keep it going while the game's rumble lasts.
  if (vibrator.IsNull()) return;
  const float now = engine::Time::UnscaledNow();
  // Entering silence cancels once, cutting off what is left of the current pulse. lastAmp starts
  // below Silent, so nothing is cancelled before a first pulse.
  if (a <= Silent && lastAmp > Silent) {
    try {
      vibrator.Call("cancel");
    } catch (const std::exception&) {
    }
    lastAmp = 0.0f;
  } else if (a > Silent && (std::abs(a - lastAmp) > PhoneEpsilon || now >= nextVib)) {
    // Reached at once when the strength moves by more than PhoneEpsilon, otherwise when the next
    // pulse is due. A strength of 0.5 gives amplitude 128.
    lastAmp = a;
    nextVib = now + PulseSeconds;
    Buzz(PulseMs, engine::Math::RoundInt(a * 255.0f));
  }
}
