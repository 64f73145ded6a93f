#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Shows a prompt marker with one label at a spawn point, owned by the machine's object. The
// marker held in `storeObject` is reused; without one a new one comes from the pool.
class ShowPromptMarker final : public engine::Action {
 public:
  engine::ObjectParam prefab;
  engine::StringParam labelName;
  engine::ObjectParam spawnPoint;
  engine::ObjectParam storeObject;

  void Reset() override;
  void OnEnter() override;

 private:
  bool StillOurs(const engine::SceneObject& marker) const;
};
