#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/EventTarget.h"
#include "engine/fsm/Param.h"

class GameManager;
class InputHandler;

// Sends `submitPressed` or `cancelPressed` through `eventTarget` when the current platform
// reads this frame's buttons as that menu action.
class ListenForMenuActions final : public engine::Action {
 public:
  engine::EventTarget eventTarget;
  engine::EventRef submitPressed;
  engine::EventRef cancelPressed;
  engine::BoolParam ignoreAttack;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  engine::Ref<GameManager> gameManager_;
  engine::Ref<InputHandler> inputHandler_;
};

// Sends `ContinuePressed` to the owning machine when a skip button went down.
class ListenForPromptContinue final : public engine::Action {
 public:
  // Kept for scene data, never read.
  engine::EventTarget EventTarget;
  engine::EventRef ContinuePressed;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  engine::Ref<GameManager> gameManager_;
  engine::Ref<InputHandler> inputHandler_;
};
