/*
 * Builds the small world the input tests run in: the core objects, a game manager and a handler,
 * with helpers that press, release and step frames. SetUp() comes first and each test then picks
 * one of the start methods, which differ in the order the two components are created and set gm
 * and handler for the test to use. The helpers work on the engine's shared input and scene state,
 * so they need the base fixture's set-up.
 */
#include "tests/input/InputHandlerFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/platform/Prefs.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "ui/hud/CinematicSkipPopup.h"
#include "ui/menus/UIManager.h"

namespace inputtest {

engine::Routine CountingSkippable::Skip() {
  // Counted before the wait, so a routine that has merely been started is already included.
  ++skips;
  co_await engine::NextFrame{};
}

void InputHandlerTest::SetUp() {
  EngineTest::SetUp();
  CoreLoop::Init();
  Platform::Init();
  // A fatal failure in SetUp() makes GoogleTest skip the test body, which would otherwise use the
  // null platform.
  ASSERT_NE(Platform::Current(), nullptr);
  // Marks the upgrade as done. Without it the handler would store the default keys on start and
  // overwrite the texts a test has put into Prefs.
  engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
}

InputHandler& InputHandlerTest::Start(const std::function<void(engine::SceneObject&)>& before) {
  engine::SceneObject& object = engine::SceneObject::Create("GameManager");
  gm = &object.AddComponent<GameManager>();
  // The shared record outlives the engine; each test plays with its own.
  gm->playerData = std::make_shared<PlayerData>();
  // Created alone, the manager reports the handlers it could not find yet.
  log.Clear();
  // The hook runs when the manager exists and the handler does not, so a test can prepare what the
  // handler will find on creation.
  if (before) before(object);
  handler = &object.AddComponent<InputHandler>();
  // The manager was created first and could not find a handler, so the link is made by hand before
  // the first frame.
  gm->inputHandler = engine::Ref<InputHandler>(handler);
  Step1();
  return *handler;
}

InputHandler& InputHandlerTest::StartInTitleOrder() { return StartSwitchedOnWhole(false); }

InputHandler& InputHandlerTest::StartSwitchedOnWhole(bool managerFirst) {
  // Created switched off, so that both components are in place before either is brought up by
  // SetActive(true). Their order on the object then decides who goes first.
  engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "_GameManager", false);
  if (managerFirst) gm = &object.AddComponent<GameManager>();
  handler = &object.AddComponent<InputHandler>();
  if (!managerFirst) gm = &object.AddComponent<GameManager>();
  object.SetActive(true);
  gm->playerData = std::make_shared<PlayerData>();
  // Cleared after the components came up, so messages from their creation are lost here; Start()
  // clears earlier and keeps the handler's.
  log.Clear();
  Step1();
  return *handler;
}

CinematicSkipPopup& InputHandlerTest::AddSkipPrompt() {
  engine::SceneObject& menus = engine::SceneObject::Create("UIManager");
  UIManager& ui = menus.AddComponent<UIManager>();
  engine::SceneObject& prompt = engine::SceneObject::Create("CinematicSkipPopup");
  CinematicSkipPopup& popup = prompt.AddComponent<CinematicSkipPopup>();
  ui.cinematicSkipPopup = engine::Ref<CinematicSkipPopup>(&popup);
  return popup;
}

void InputHandlerTest::EnterScene(std::string_view name) {
  // Changes the active scene without telling the handler; tests call SceneInit() themselves.
  engine::World::SetActiveScene(engine::World::AddScene(name, 1));
}

void InputHandlerTest::Tap(engine::Key key) {
  // Press and release each get a frame. Without the step between them, the key would be up again
  // before the handler could see it down.
  engine::InputScript::Press(key);
  Step1();
  engine::InputScript::Release(key);
  Step1();
}

void InputHandlerTest::Tap(engine::InputDevice& device, engine::InputControlType control) {
  device.Press(control);
  Step1();
  device.Release(control);
  Step1();
}

bool InputHandlerTest::HasKey(const engine::InputAction& action, engine::InputKey key) {
  return action.HasBinding(engine::KeyBindingSource({key}));
}

bool InputHandlerTest::HasControl(const engine::InputAction& action, engine::InputControlType control) {
  return action.HasBinding(engine::DeviceBindingSource(control));
}

}  // namespace inputtest
