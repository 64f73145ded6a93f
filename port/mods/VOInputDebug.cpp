/*
 * Runs the input bridge: each frame it combines the active joystick, some keys and the touch mask
 * into one state and queues it for the virtual gamepad. Boot creates the component, and OnCreate
 * decides once whether there is a virtual pad; without one, OnFrame stops after its frame-rate
 * step. PollJoysticks picks the joystick slot and sets the key base, button layout and axis names
 * that the following frames read. The scene guard and the touch mask must be up to date before the
 * state is built.
 */
#include "port/mods/VOInputDebug.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/GamepadState.h"
#include "engine/input/RawInput.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "input/InputHandler.h"
#include "ui/menus/UIManager.h"

engine::Key VOInputDebug::joyBase = engine::Key::Joystick1Button0;
bool VOInputDebug::joyIsXbox = false;
bool VOInputDebug::SwapFace = false;
bool VOInputDebug::VODualScreenDebug = false;
std::vector<std::string> VOInputDebug::AXIS_NAMES = VOInputDebug::BuildAxisNames();
bool VOInputDebug::TouchEnabled = false;
float VOInputDebug::TouchAlpha = 0.32f;

namespace {

// The log line in OnFrame spells out 120 itself, so the two have to change together.
constexpr int TargetFps = 120;
constexpr float FpsCheckSeconds = 3.0f;
constexpr float JoyPollSeconds = 2.0f;
constexpr float BindingsRetrySeconds = 5.0f;
// Frames after the change frame during which the face buttons stay released.
constexpr int32_t SceneGuardFrames = 7;
constexpr float AxisProbe = 0.35f;
// A d-pad axis counts as pressed only beyond half of its travel.
constexpr float DpadAxis = 0.5f;

// These values repeat the definitions above and must stay equal to them, or a second engine start
// in the same process would begin in a different state.
void ResetBridgeStatics() {
  VOInputDebug::joyBase = engine::Key::Joystick1Button0;
  VOInputDebug::joyIsXbox = false;
  VOInputDebug::SwapFace = false;
  VOInputDebug::VODualScreenDebug = false;
  VOInputDebug::AXIS_NAMES = VOInputDebug::BuildAxisNames();
  VOInputDebug::TouchEnabled = false;
  VOInputDebug::TouchAlpha = 0.32f;
}

// The lambda runs while this file's statics are initialized, which is how the start-up hook and
// the shutdown reset get registered without an explicit call.
const bool voInputDebugRegistered = [] {
  engine::Startup::Before(0, &VOInputDebug::Boot);
  engine::Engine::RegisterModule(engine::EngineModule{"VOInputDebug", 0, nullptr, &ResetBridgeStatics});
  return true;
}();

bool Held(engine::Key key) { return engine::RawInput::Held(key); }
// Lets callers add a button offset to a key base without casting each time.
bool Held(int code) { return engine::RawInput::Held(static_cast<engine::Key>(code)); }

bool ContainsNoCase(std::string_view text, std::string_view part) {
  return engine::ToLowerInvariant(text).find(engine::ToLowerInvariant(part)) != std::string::npos;
}

// The gamepads of the device layer other than `except`.
std::vector<engine::DeviceInfo> OtherGamepads(const std::optional<int>& except) {
  std::vector<engine::DeviceInfo> pads;
  for (const engine::DeviceInfo& device : engine::Devices::List()) {
    if (device.isGamepad && (!except || device.id != *except)) pads.push_back(device);
  }
  return pads;
}

}  // namespace

REFLECT_TYPE(VOInputDebug, engine::Component) {}

void VOInputDebug::Boot() {
  // The bridge is the phone's: on the desktop a phantom pad would stand in for the player's own
  // keyboard and controllers.
  if (engine::App::Platform() != engine::PlatformId::Android) return;
  try {
    engine::SceneObject& object = engine::SceneObject::Create("VOInputBridge");
    // Without this a scene change would take the bridge and its virtual pad away.
    object.KeepAcrossLoads();
    object.AddComponent<VOInputDebug>();
  } catch (const std::exception& e) {
    engine::Log::Exception(e.what());
  }
}

engine::Key VOInputDebug::JoyBtn(int n) { return static_cast<engine::Key>(n + static_cast<int>(joyBase)); }

float VOInputDebug::Ax(std::string_view name) {
  try {
    float value = 0.0f;
    return engine::RawInput::TryAxis(name, value) ? value : 0.0f;
  } catch (const std::exception&) {
    return 0.0f;
  }
}

std::vector<std::string> VOInputDebug::BuildSlotAxes(int slot) {
  std::vector<std::string> names;
  // Slots count from 1 and axes from 0, as in "joystick 1 analog 0". OnFrame indexes entries 0 to
  // 9, so the list must keep its ten names.
  for (int i = 0; i < 10; ++i) names.push_back(engine::Format("joystick {0} analog {1}", slot, i));
  return names;
}

std::vector<std::string> VOInputDebug::BuildAxisNames() {
  std::vector<std::string> names = BuildSlotAxes(1);
  for (std::string& name : BuildSlotAxes(2)) names.push_back(std::move(name));
  return names;
}

bool VOInputDebug::MenuFading() {
  try {
    // The kept manager only: a missing one is normal here and must not log.
    const UIManager* manager = UIManager::UnsafeInstance();
    // The search is the fallback for when no instance is kept; if that finds nothing either, the
    // answer is false.
    if (manager == nullptr) manager = engine::World::FindFirst<UIManager>();
    return manager != nullptr && manager->IsFadingMenu();
  } catch (const std::exception&) {
    return false;
  }
}

void VOInputDebug::OnCreate() {
  // Asked before the virtual pad is added, which would otherwise be found itself. The decision is
  // not revisited: a gamepad connected later leaves the virtual pad in place.
  if (engine::Devices::AnyGamepad()) {
    engine::Log::Info("VOINPUT real gamepad present, bridge idle");
  } else {
    virtualPad = engine::Devices::AddVirtualGamepad("VOVirtualPad");
    engine::Log::Info("VOINPUT virtual gamepad created");
  }
  SetupRumble();
}

void VOInputDebug::OnDestroy() {
  vibrator.Dispose();
  if (vibEffect) vibEffect->Dispose();
  // Buzz tests this optional, so emptying it rules out a call on the disposed class.
  vibEffect.reset();
}

void VOInputDebug::OnFrame() {
  const float now = engine::Time::UnscaledNow();

  // 1. Frame rate.
  if (now >= nextFpsCheck) {
    nextFpsCheck = now + FpsCheckSeconds;
    // Checked again every three seconds, so a rate or VSync setting made elsewhere does not last.
    if (engine::Time::TargetFrameRate() != TargetFps || engine::Time::VSyncCount() != 0) {
      engine::Time::SetVSyncCount(0);
      engine::Time::SetTargetFrameRate(TargetFps);
    }
    if (!framerateLogged) {
      framerateLogged = true;
      engine::Log::Info(engine::Format("VOINPUT bridge up, targetFrameRate=120, gfx={0}",
                                       engine::App::GraphicsDeviceTypeName(engine::App::GraphicsDevice())));
    }
  }

  // 2. Nothing more without the virtual pad.
  if (!virtualPad) return;

  // 3. Raw readings.
  const int b = static_cast<int>(joyBase);
  // Entries 0 and 1 are the left stick, 2 and 3 the right stick, 4 and 5 the d-pad, 6 and 7 the
  // triggers, 8 and 9 a second pair of trigger axes.
  std::array<float, 10> ax{};
  for (int i = 0; i < 8; ++i) ax[size_t(i)] = Ax(joyAx[size_t(i)]);
  const bool ltButton = Held(b + 6);
  const bool rtButton = Held(b + 7);
  // With the trigger's button held the result is 1.0 anyway, so the second axis is left at 0
  // unread.
  if (!ltButton) ax[8] = Ax(joyAx[8]);
  if (!rtButton) ax[9] = Ax(joyAx[9]);
  // The pairs are exchanged when exactly one of the two flags is set. An xbox pad with SwapFace
  // off reads South from button 1, East from 0, West from 3 and North from 2; with both flags on
  // the order is 0, 1, 2, 3 again.
  const bool plain = SwapFace == joyIsXbox;
  bool s = Held(b + (plain ? 0 : 1));
  bool e = Held(b + (plain ? 1 : 0));
  bool w = Held(b + (plain ? 2 : 3));
  bool n = Held(b + (plain ? 3 : 2));

  // 4. Scene-change guard: a press that changed the scene must not act again in the next one.
  const std::string& name = engine::World::ActiveScene().Name();
  // The first frame counts as a change too, since no scene name is stored yet. Only names are
  // compared, so reloading a scene of the same name does not start the guard.
  if (!dbLastScene || *dbLastScene != name) {
    if (VODualScreenDebug) {
      engine::Log::Info(engine::Format("VOCTRL scene '{0}' -> '{1}' toMenu={2} fading={3}", dbLastScene.value_or(""),
                                       name, ContainsNoCase(name, "Menu"), MenuFading()));
    }
    dbLastScene = name;
    // Taken before the buttons are cleared, because it records what was held at the change: South
    // and West together give 1 + 4 = 5. The change frame and the seven guard frames make eight
    // frames without face buttons.
    dbHeldMask = (s ? 1 : 0) | (e ? 2 : 0) | (w ? 4 : 0) | (n ? 8 : 0);
    dbGuard = SceneGuardFrames;
    s = e = w = n = false;
  } else if (dbGuard > 0) {
    --dbGuard;
    s = e = w = n = false;
  } else {
    // After the guard, a button held since the change stays suppressed until it is seen released
    // once; only then is its bit dropped and its next press let through. The array order must
    // match the bits of dbHeldMask.
    bool* face[4] = {&s, &e, &w, &n};
    for (int i = 0; i < 4; ++i) {
      const int32_t bit = 1 << i;
      if ((dbHeldMask & bit) == 0) continue;
      if (*face[i]) {
        *face[i] = false;
      } else {
        dbHeldMask &= ~bit;
      }
    }
  }

  // 5. The touch pad.
  UpdateTouchMask();
  const auto touch = [this](int32_t bit) { return (touchMask & bit) != 0; };

  // 6. One state for the virtual pad.
  using engine::GamepadButton;
  using engine::Key;
  // Built anew every frame from what is held now, so no release has to be tracked for any source.
  engine::GamepadState state;
  // The vertical axes change sign here: a raw -0.8 becomes +0.8. The d-pad's vertical axis follows
  // the same raw direction, with negative meaning up.
  state.leftStick = {ax[0], -ax[1]};
  state.rightStick = {ax[2], -ax[3]};
  // A held button or touch means a full pull. Otherwise the larger of the two axes counts and
  // negative readings are cut to 0: -1 and 0.4 give 0.4.
  state.leftTrigger = ltButton || touch(T_LT) ? 1.0f : std::max(0.0f, std::max(ax[6], ax[8]));
  state.rightTrigger = rtButton || touch(T_RT) ? 1.0f : std::max(0.0f, std::max(ax[7], ax[9]));
  state.Set(GamepadButton::South, s || Held(Key::Return) || Held(Key::KeypadEnter) || touch(T_S));
  state.Set(GamepadButton::East, e || touch(T_E));
  state.Set(GamepadButton::West, w || touch(T_W));
  state.Set(GamepadButton::North, n || touch(T_N));
  state.Set(GamepadButton::LeftShoulder, Held(b + 4) || touch(T_LB));
  state.Set(GamepadButton::RightShoulder, Held(b + 5) || touch(T_RB));
  state.Set(GamepadButton::Select, Held(b + 11) || Held(Key::Escape) || touch(T_SELECT));
  state.Set(GamepadButton::Start, Held(b + 10) || Held(Key::Menu) || touch(T_START));
  state.Set(GamepadButton::LeftStickPress, Held(b + 8));
  state.Set(GamepadButton::RightStickPress, Held(b + 9));
  // Each direction accepts an arrow key, a keypad key, a joystick button from 12 to 15, an axis or
  // the touch pad, so it works whichever way a pad reports its hat.
  state.Set(GamepadButton::DpadUp,
            Held(Key::UpArrow) || Held(Key::Keypad8) || Held(b + 12) || ax[5] < -DpadAxis || touch(T_DU));
  state.Set(GamepadButton::DpadDown,
            Held(Key::DownArrow) || Held(Key::Keypad2) || Held(b + 13) || ax[5] > DpadAxis || touch(T_DD));
  state.Set(GamepadButton::DpadLeft,
            Held(Key::LeftArrow) || Held(Key::Keypad4) || Held(b + 14) || ax[4] < -DpadAxis || touch(T_DL));
  state.Set(GamepadButton::DpadRight,
            Held(Key::RightArrow) || Held(Key::Keypad6) || Held(b + 15) || ax[4] > DpadAxis || touch(T_DR));
  engine::Devices::QueueGamepadState(*virtualPad, state);

  // 7. First presses.
  FirstPresses();

  // 8. Joystick choice.
  if (now >= nextJoyPoll) {
    // Polled after the state was queued, so a newly chosen slot takes effect from the next frame
    // and never in the middle of one.
    nextJoyPoll = now + JoyPollSeconds;
    PollJoysticks();
  }

  // 9. Debug lines.
  if (VODualScreenDebug) {
    const bool rt = rtButton || touch(T_RT);
    // Logs the change from released to held, not every frame of a long pull.
    if (rt && !dbgLastRT) engine::Log::Info("VOINPUT RT edge -> queued rightTrigger=1.0");
    dbgLastRT = rt;
    if (!dbgBindingsDumped && now >= dbgBindingsNext) {
      dbgBindingsNext = now + BindingsRetrySeconds;
      DebugBindings();
    }
  }

  // 10. Rumble.
  PollRumble();
}

// Reports each button code once in the component's lifetime; seenBtn remembers those already
// logged.
void VOInputDebug::FirstPresses() {
  const auto first = [this](int code, std::string_view pattern, int n) {
    if (seenBtn.contains(code) || !Held(code)) return;
    seenBtn.insert(code);
    engine::Log::Info(engine::Format(pattern, n));
  };
  // Codes 350 to 369 are the buttons of joystick 1, the same base PollJoysticks computes for slot
  // 1. Debug mode adds 370 and 390 for joysticks 2 and 3, and 330 for any joystick.
  for (int n = 0; n < 20; ++n) first(350 + n, "VOINPUT first-press Joystick1Button{0}", n);
  if (!VODualScreenDebug) return;
  for (int n = 0; n < 20; ++n) {
    first(370 + n, "VOINPUT first-press Joystick2Button{0}", n);
    first(390 + n, "VOINPUT first-press Joystick3Button{0}", n);
    first(330 + n, "VOINPUT first-press AnyJoystickButton{0}", n);
  }
  for (const std::string& axis : AXIS_NAMES) {
    const float value = Ax(axis);
    // Each direction of an axis is logged once under its own key. The insertion is tried only past
    // the threshold, so a small reading does not use up the entry.
    if (value > AxisProbe && seenAxis.insert(axis + "+").second) {
      engine::Log::Info(engine::Format("VOINPUT axisprobe {0} = +{1:F2}", axis, value));
    } else if (value < -AxisProbe && seenAxis.insert(axis + "-").second) {
      engine::Log::Info(engine::Format("VOINPUT axisprobe {0} = {1:F2}", axis, value));
    }
  }
}

void VOInputDebug::PollJoysticks() {
  try {
    const std::vector<std::string> names = engine::RawInput::JoystickNames();
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) joined += (i == 0 ? "" : " | ") + names[i];
    // The stored text starts as "?", so the first list is logged even when it is empty.
    if (joined != lastJoyNames) {
      lastJoyNames = joined;
      engine::Log::Info("VOINPUT joysticks: [" + joined + "]");
    }

    // The first non-empty name decides. If the first name is empty and the second contains "xbox",
    // the slot is 2 in xbox mode; with no names at all it falls back to slot 1 without it.
    int slot = 1;
    bool xbox = false;
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i].empty()) continue;
      slot = int(i) + 1;
      xbox = ContainsNoCase(names[i], "xbox");
      break;
    }
    if (slot != joySlot || xbox != joyIsXbox) {
      joySlot = slot;
      joyIsXbox = xbox;
      // Each slot has 20 key codes: slot 1 starts at 350, slot 2 at 370. The base and the axis
      // names must change together, or buttons and sticks would be read from different joysticks.
      joyBase = static_cast<engine::Key>(330 + 20 * slot);
      joyAx = BuildSlotAxes(slot);
      engine::Log::Info(engine::Format("VOINPUT active pad -> joystick slot {0} (xboxMode={1})", slot, xbox));
    }

    std::string devices;
    // Serves the log only; the slot is chosen from the joystick names alone.
    for (const engine::DeviceInfo& pad : OtherGamepads(virtualPad)) devices += pad.name + " (" + pad.layoutName + ") ";
    if (devices != lastIsDevices) {
      lastIsDevices = devices;
      engine::Log::Info("VOINPUT isdevices: [" + devices + "]");
    }
  } catch (const std::exception&) {
    // The next poll tries again.
  }
}

void VOInputDebug::DebugBindings() {
  try {
    InputHandler* handler = InputHandler::Instance;
    // Leaves dbgBindingsDumped unset, so OnFrame tries again five seconds later until the handler
    // and its actions exist.
    if (handler == nullptr || !handler->inputActions) return;
    HeroActions& actions = *handler->inputActions;
    const std::pair<const char*, engine::InputAction*> fields[] = {
        {"dash", &actions.dash}, {"attack", &actions.attack}, {"jump", &actions.jump},
        {"cast", &actions.cast}, {"superDash", &actions.superDash}};
    std::string line = "VOINPUT bindings:";
    for (const auto& [fieldName, action] : fields) {
      line += std::string(" ") + fieldName + "=[";
      for (const auto& binding : action->Bindings()) line += (binding ? binding->Name() : std::string("None")) + ";";
      line += "]";
    }
    dbgBindingsDumped = true;
    engine::Log::Info(line);
  } catch (const std::exception& e) {
    // An error counts as done as well, which keeps the same message from coming back every five
    // seconds.
    dbgBindingsDumped = true;
    engine::Log::Info(std::string("VOINPUT bindings err ") + e.what());
  }
}
