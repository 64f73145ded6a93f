#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class InputHandler;

// Watches direction presses on a menu screen; when they spell one of its codes, runs that
// code's response. A wrong press throws away everything entered so far, itself included.
class CheatCodeListener : public engine::Component {
 public:
  enum class InputAction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

  struct CheatCode {
    std::vector<InputAction> Sequence;
    std::function<void(CheatCodeListener&)> Response;
  };

  // Built with one code: left, left, up, right, down, down, right, up unlocks permadeath.
  CheatCodeListener();

  // Copied into the scene when the code unlocks the mode.
  engine::Ref<engine::SceneObject> permadeathUnlockEffect;
  std::vector<CheatCode> cheatCodes;
  std::vector<InputAction> currentSequence;
  // The input handler whose action set is read, taken at creation.
  engine::Ref<InputHandler> ia;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  static void UnlockPermadeath(CheatCodeListener& listener);
};
