#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {
class SceneObject;
}

// Opens the statue dialog for the statue on the owner or its parents, making the one dialog
// from `prefab` when there is none yet and placing it where the template stands. The state
// stays until the dialog closes: a cancel finishes the action, a chosen tier sends
// levelSelectedEvent to the own machine.
class ShowBossChallengeUI final : public engine::Action {
 public:
  engine::ObjectParam prefab;
  engine::StringParam bossNameSheet;
  engine::StringParam bossNameKey;
  engine::StringParam descriptionSheet;
  engine::StringParam descriptionKey;
  engine::EventRef levelSelectedEvent;

  // The dialog instance; absent once it is destroyed with its scene.
  static inline engine::Ref<engine::SceneObject> spawnedUI;

  void Reset() override;
  void OnEnter() override;
};
