#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputControlType.h"
#include "engine/input/InputKey.h"
#include "engine/input/Key.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "tests/support/TestWorld.h"

class CinematicSkipPopup;

namespace inputtest {

// A skippable that counts its skips; each skip lasts one frame.
struct CountingSkippable final : GameManager::ISkippable {
  int skips = 0;
  engine::Routine Skip() override;
};

// The game manager's object with its input handler, on a platform over a store that is already
// up to date (so the first handler changes no stored binding), stepped at 0.1 s a frame.
class InputHandlerTest : public testsupport::EngineTest {
 protected:
  static constexpr double Step = 0.1;

  void SetUp() override;

  // Creates the game manager and the handler and runs the frame in which the handler starts.
  // `before` runs on the object after the game manager is added and before the handler is.
  InputHandler& Start(const std::function<void(engine::SceneObject&)>& before = {});
  // As the title scene makes "_GameManager": the handler before the manager on the object, both
  // created together once the object is built; then the frame in which they start.
  InputHandler& StartInTitleOrder();
  // The same with the two in the order given: `managerFirst` puts the game manager before the
  // handler on the object.
  InputHandler& StartSwitchedOnWhole(bool managerFirst);
  // Also a menu manager with a skip prompt.
  CinematicSkipPopup& AddSkipPrompt();
  // A new active scene of that name.
  void EnterScene(std::string_view name);
  // Down in one frame, up in the next.
  void Tap(engine::Key key);
  void Tap(engine::InputDevice& device, engine::InputControlType control);
  void Step1(int count = 1) { Frames(count, Step); }

  static bool HasKey(const engine::InputAction& action, engine::InputKey key);
  static bool HasControl(const engine::InputAction& action, engine::InputControlType control);

  GameManager* gm = nullptr;
  InputHandler* handler = nullptr;
};

}  // namespace inputtest
