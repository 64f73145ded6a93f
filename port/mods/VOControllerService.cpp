/*
 * Keeps the game's controller mapping, menu buttons and touch pad in step with the gamepad in use.
 * Boot makes one object that survives scene loads, and its OnFrame drives the rest: Poll copies
 * the detector's answer into the det fields, TargetType turns a forced name or that answer into a
 * gamepad type, and Apply maps it. Events do not map anything themselves; a device change, a scene
 * load or a new detector answer sets lastApplied to -1, and the next timed Apply does the work.
 * Mapping resets the menu bindings, so Apply can end by starting a delayed rebind of accept and
 * cancel.
 */
#include "port/mods/VOControllerService.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputControlType.h"
#include "engine/platform/App.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaObject.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scenes.h"
#include "input/InputHandler.h"
#include "input/UIButtonSkins.h"
#include "port/mods/VOInputDebug.h"
#include "ui/menus/UIManager.h"

using GlobalEnums::GamepadType;

std::string VOControllerService::ForceType = "AUTO";
std::string VOControllerService::TouchMode = "auto";
bool VOControllerService::WesternAccept = true;

namespace {

constexpr std::string_view ObjectName = "VOControllerService";
constexpr std::string_view DetectorClass = "com.zorvet.voaux.VOController";
constexpr float PollSeconds = 1.0f;
constexpr float ReassertSeconds = 0.25f;
constexpr double FirstRebindSeconds = 1.0;
// Counted from the first rebind, not from the start of the routine.
constexpr double SecondRebindSeconds = 0.7;

// Repeats the initial values of the three definitions above; change both places together.
void ResetServiceStatics() {
  VOControllerService::ForceType = "AUTO";
  VOControllerService::TouchMode = "auto";
  VOControllerService::WesternAccept = true;
}

// The value is not read anywhere: initialising it is what registers the start-up hook and the
// reset.
const bool voControllerServiceRegistered = [] {
  engine::Startup::Before(0, &VOControllerService::Boot);
  engine::Engine::RegisterModule(engine::EngineModule{"VOControllerService", 0, nullptr, &ResetServiceStatics});
  return true;
}();

// Used for the log text in Apply; an enum without type information is shown as its number.
std::string GamepadTypeName(GamepadType type) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<GamepadType>();
  return info != nullptr ? info->NameOrNumber(static_cast<int64_t>(type)) : std::to_string(static_cast<int>(type));
}

// The kept manager, else one in the loaded scenes; no log when there is none, which is normal
// before the title scene.
UIManager* FindUIManager() {
  UIManager* manager = UIManager::UnsafeInstance();
  return manager != nullptr ? manager : engine::World::FindFirst<UIManager>();
}

// Called after each change of bindings made here, so the buttons drawn in the menus follow it.
// Does nothing while the manager or its skins are absent.
void RefreshShownBindings() {
  UIManager* manager = FindUIManager();
  if (manager == nullptr) return;
  if (UIButtonSkins* skins = manager->uiButtonSkins.Get()) skins->RefreshButtonMappings();
}

}  // namespace

// OnControllerChanged is reached by its name, so renaming it means changing the sender too.
REFLECT_TYPE(VOControllerService, engine::Component) { REFLECT_METHOD(OnControllerChanged); }

void VOControllerService::Boot() {
  try {
    engine::SceneObject& object = engine::SceneObject::Create(std::string(ObjectName));
    // The detector state, the timers and the device hook live in the component, so its object has
    // to outlast the scene it was made in.
    object.KeepAcrossLoads();
    object.AddComponent<VOControllerService>();
  } catch (const std::exception& e) {
    engine::Log::Exception(e.what());
  }
}

void VOControllerService::OnCreate() {
  if (engine::App::Platform() != engine::PlatformId::Android) return;
  try {
    engine::JavaObject activity;
    {
      engine::JavaClass player(engine::JavaBridge::PlayerClassName);
      activity = player.GetStatic<engine::JavaObject>("currentActivity");
    }
    // Two levels of try: a failure to get the activity leaves ctrl empty and nothing is polled,
    // while a failure of start alone keeps ctrl, so OnFrame goes on polling.
    try {
      // If this throws, the optional stays empty, which OnFrame reads as having no detector.
      ctrl.emplace(DetectorClass);
      (void)ctrl->CallStatic<bool>("start", activity);
      engine::Log::Info("VOController service started");
    } catch (const std::exception& e) {
      // A detector that would not start is still polled: it may answer later.
      engine::Log::Info(std::string("VOController start err ") + e.what());
    }
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VOController start err ") + e.what());
  }
}

void VOControllerService::OnEnable() {
  sceneToken_ =
      engine::Scenes::loaded.Add(*this, [this](engine::Scene& scene, engine::LoadMode mode) { OnScene(scene, mode); });
}

void VOControllerService::OnDisable() {
  // -1 means not subscribed, so a disable without a matching enable removes nothing.
  if (sceneToken_ >= 0) engine::Scenes::loaded.Remove(sceneToken_);
  sceneToken_ = -1;
}

// The device hook is added in OnFrame and stays through a disable, unlike the scene hook. Its
// handler captures this object, so it has to be gone before the object is.
void VOControllerService::OnDestroy() {
  if (hookedDevice && deviceToken_ >= 0) engine::DeviceManager::ActiveDeviceChanged().Remove(deviceToken_);
  deviceToken_ = -1;
  hookedDevice = false;
}

void VOControllerService::OnFrame() {
  // 1. The game treats a controller as the last used input, so menus show pad glyphs.
  if (WesternAccept && InputHandler::Instance != nullptr) {
    InputHandler::Instance->lastActiveController = engine::BindingSourceType::DeviceBindingSource;
  }

  // 2. A device change makes the game remap on its own; apply ours again after it.
  if (!hookedDevice) {
    try {
      // The handler only clears lastApplied. The mapping itself waits for the timer in step 4,
      // about a quarter of a second at most.
      deviceToken_ =
          engine::DeviceManager::ActiveDeviceChanged().Add(*this, [this](engine::InputDevice&) { lastApplied = -1; });
      hookedDevice = true;
    } catch (const std::exception&) {
      // Tried again next frame.
    }
  }

  // 3. The detector.
  const float now = engine::Time::UnscaledNow();
  // Unscaled time keeps both timers running at the same pace when game time is slowed or stopped.
  if (ctrl && !ctrl->IsDisposed() && now >= nextPoll) {
    // Set before the call, so a failed poll also waits a full second before the next one.
    nextPoll = now + PollSeconds;
    Poll();
  }

  // 4. The mapping.
  if (now >= nextReassert) {
    nextReassert = now + ReassertSeconds;
    // Runs after Poll, so a family detected in this frame is the one mapped here.
    Apply(TargetType());
  }

  // 5. The touch pad.
  UpdateTouch();
}

void VOControllerService::Poll() {
  try {
    const int32_t seq = ctrl->CallStatic<int32_t>("getChangeSeq");
    // The counter stands for all the other values: with lastSeq 4, an answer of 4 ends the poll
    // after one call, and 5 leads to the five reads below. The initial lastSeq is the lowest
    // int32, so the first ordinary answer counts as new.
    if (seq == lastSeq) return;
    // Read everything before taking the counter, so a failed read is tried again next poll.
    const int32_t type = ctrl->CallStatic<int32_t>("getActiveType");
    const bool has = ctrl->CallStatic<bool>("hasGamepad");
    const int32_t vid = ctrl->CallStatic<int32_t>("getVid");
    const int32_t pid = ctrl->CallStatic<int32_t>("getPid");
    std::string name = ctrl->CallStatic<std::string>("getName");
    lastSeq = seq;
    detType = type;
    detHas = has;
    detVid = vid;
    detPid = pid;
    detName = std::move(name);
    engine::Log::Info(engine::Format("VOController det type={0} hasGamepad={1} vid=0x{2:X4} pid=0x{3:X4} name='{4}'",
                                     detType, detHas, detVid, detPid, detName));
    // Cleared even when the family is the same, so swapping one pad for another of its type still
    // maps again.
    lastApplied = -1;
  } catch (const std::exception&) {
    // The next poll asks again.
  }
}

void VOControllerService::UpdateTouch() {
  const std::string m = TouchMode.empty() ? std::string("auto") : engine::ToLowerInvariant(TouchMode);
  // "on" and "off" decide alone; any other word acts as "auto" and shows the pad only without a
  // gamepad. Before the first successful poll detHas is false, so "auto" gives on.
  const bool on = m == "on" || (m != "off" && !detHas);
  // Compares with the shared flag itself, not a private copy, so a value written elsewhere is put
  // right on the next frame.
  if (on == VOInputDebug::TouchEnabled) return;
  VOInputDebug::TouchEnabled = on;
  engine::Log::Info(
      engine::Format("VOController touch {0} (mode='{1}' hasGamepad={2})", on ? "ON" : "OFF", TouchMode, detHas));
}

GamepadType VOControllerService::TargetType() const {
  // A forced word beats the detector. An empty or unknown word, such as "FOO", matches none of the
  // tests and falls through to the switch.
  const std::string forced = ForceType.empty() ? std::string("AUTO") : engine::ToUpperInvariant(ForceType);
  if (forced == "SWITCH" || forced == "NINTENDO") return GamepadType::SWITCH_PRO_CONTROLLER;
  if (forced == "XBOX" || forced == "XBOX_360") return GamepadType::XBOX_360;
  if (forced == "XBOX_ONE") return GamepadType::XBOX_ONE;
  if (forced == "PS4") return GamepadType::PS4;
  if (forced == "PS5") return GamepadType::PS5;
  if (forced == "NONE") return GamepadType::NONE;
  // No pad, an Xbox pad, an unknown pad and the initial 0 before any poll all end in the default,
  // XBOX_360.
  switch (detType) {
    case T_PS4:
      return GamepadType::PS4;
    case T_PS5:
      return GamepadType::PS5;
    case T_NINTENDO:
      return GamepadType::SWITCH_PRO_CONTROLLER;
    default:
      return GamepadType::XBOX_360;
  }
}

void VOControllerService::Apply(GamepadType t) {
  try {
    InputHandler* input = InputHandler::Instance;
    // Returns without touching lastApplied, so the work is still due when the input handler and
    // its actions exist.
    if (input == nullptr || input->inputActions == nullptr || input->inputActions->IsDestroyed()) return;
    const int32_t code = static_cast<int32_t>(t);
    // Both tests are needed: the first notices that the game has changed its own type, the second
    // that an event has asked for a new mapping although the type is still the same.
    if (input->activeGamepadType == t && lastApplied == code) return;
    input->activeGamepadType = t;
    input->MapControllerButtons(t);
    RefreshShownBindings();
    // Putting back a type the game has changed is silent; a new type, or a mapping asked for by an
    // event, is logged.
    if (code != lastApplied) {
      lastApplied = code;
      engine::Log::Info(
          engine::Format("VOController applied GamepadType={0} (force='{1}')", GamepadTypeName(t), ForceType));
    }
    // The mapping has just reset the menu bindings.
    if (WesternAccept) StartRebind();
  } catch (const std::exception&) {
    // The next reassert tries again.
  }
}

void VOControllerService::OnScene(engine::Scene& /*scene*/, engine::LoadMode /*mode*/) {
  lastApplied = -1;
  // Started here as well as from Apply, so the menu buttons are rebound after a load without
  // waiting for the mapping.
  if (WesternAccept) StartRebind();
}

void VOControllerService::StartRebind() {
  // A routine needs an active object to run on; while the service is inactive the request is
  // dropped.
  if (!IsActiveAndEnabled() || !Object().ActiveInTree()) return;
  StartRoutine(RebindMenuWesternSoon());
}

// Several of these can overlap, as Apply and OnScene each start one. The result is the same,
// because every rebind removes the old bindings before it adds the new ones.
engine::Routine VOControllerService::RebindMenuWesternSoon() {
  co_await engine::WaitRealSeconds(FirstRebindSeconds);
  DoRebindMenuWestern();
  co_await engine::WaitRealSeconds(SecondRebindSeconds);
  DoRebindMenuWestern();
}

void VOControllerService::DoRebindMenuWestern() {
  try {
    InputHandler* input = InputHandler::Instance;
    if (input == nullptr || input->inputActions == nullptr || input->inputActions->IsDestroyed()) return;
    HeroActions& actions = *input->inputActions;
    const engine::DeviceBindingSource bottom(engine::InputControlType::Action1);
    const engine::DeviceBindingSource right(engine::InputControlType::Action2);
    // Both buttons are taken off both actions before either is added. If submit was on Action2 and
    // cancel on Action1, adding alone would leave each button doing both jobs.
    for (engine::InputAction* action : {&actions.menuSubmit, &actions.menuCancel}) {
      action->RemoveBinding(bottom);
      action->RemoveBinding(right);
    }
    actions.menuSubmit.AddDefaultBinding(engine::InputControlType::Action1);
    actions.menuCancel.AddDefaultBinding(engine::InputControlType::Action2);
    RefreshShownBindings();
    engine::Log::Info("VOController menu accept/reject -> WESTERN (menuSubmit=A menuCancel=B)");
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VOController western rebind err ") + e.what());
  }
}

void VOControllerService::OnControllerChanged(const std::string& /*text*/) {
  // The lowest int32 differs from any ordinary counter value, so the next poll reads everything
  // even if the detector's counter has not moved.
  lastSeq = std::numeric_limits<int32_t>::min();
}
