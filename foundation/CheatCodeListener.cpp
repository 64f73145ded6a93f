/*
 * Collects direction presses into one running sequence and compares it with the start of each
 * cheat code every time it grows. A full match runs the code's response; a sequence that no code
 * can begin with is dropped. There is no time limit between presses.
 */
#include "foundation/CheatCodeListener.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "flow/GameManager.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "world/PermadeathUnlock.h"

CheatCodeListener::CheatCodeListener() {
  using enum InputAction;
  cheatCodes.push_back(CheatCode{{Left, Left, Up, Right, Down, Down, Right, Up}, &CheatCodeListener::UnlockPermadeath});
}

void CheatCodeListener::OnCreate() {
  if (InputHandler::Instance != nullptr) ia = engine::Ref<InputHandler>(InputHandler::Instance);
}

// A half-entered sequence does not survive the component being disabled.
void CheatCodeListener::OnEnable() { currentSequence.clear(); }

void CheatCodeListener::OnFrame() {
  InputHandler* handler = ia.Get();
  if (handler == nullptr || handler->inputActions == nullptr) return;
  const HeroActions& actions = *handler->inputActions;

  const size_t before = currentSequence.size();
  // Presses of one frame go in this fixed order.
  if (actions.up.WasPressed()) currentSequence.push_back(InputAction::Up);
  if (actions.down.WasPressed()) currentSequence.push_back(InputAction::Down);
  if (actions.left.WasPressed()) currentSequence.push_back(InputAction::Left);
  if (actions.right.WasPressed()) currentSequence.push_back(InputAction::Right);
  if (currentSequence.size() == before) return;

  const CheatCode* matched = nullptr;
  bool anyPossible = false;
  for (const CheatCode& code : cheatCodes) {
    // Compares only the shared length, so a partial entry still counts as possible.
    const size_t common = std::min(code.Sequence.size(), currentSequence.size());
    if (!std::equal(code.Sequence.begin(), code.Sequence.begin() + static_cast<std::ptrdiff_t>(common),
                    currentSequence.begin())) {
      continue;
    }
    // Several presses in one frame can overshoot the end: after seven right entries, Up and Right
    // together make nine, and the code still matches.
    if (currentSequence.size() >= code.Sequence.size()) {
      matched = &code;
      break;
    }
    anyPossible = true;
  }

  if (matched != nullptr) {
    engine::Log::Info("Cheat code succeeded", this);
    // The response may change the list of codes; run a copy.
    const auto response = matched->Response;
    if (response) response(*this);
    currentSequence.clear();
  } else if (!anyPossible) {
    engine::Log::Info("All cheat codes failed", this);
    currentSequence.clear();
  }
}

void CheatCodeListener::UnlockPermadeath(CheatCodeListener& listener) {
  GameManager* gm = GameManager::instance();
  // Does nothing unless the record is still 0, so a repeated entry neither unlocks again nor shows
  // the effect.
  if (gm == nullptr || gm->GetStatusRecordInt(GameManager::RecordPermadeathMode) != 0) return;
  PermadeathUnlock::Unlock();
  if (engine::SceneObject* effect = listener.permadeathUnlockEffect.Get()) engine::Instantiate(*effect);
}

REFLECT_TYPE(CheatCodeListener, engine::Component) { REFLECT_FIELD(permadeathUnlockEffect); }
