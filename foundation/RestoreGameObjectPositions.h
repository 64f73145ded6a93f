#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"

// On its first entry, remembers where the owner's direct children sit (local positions); on
// every later entry puts them back there. Finishes on entry.
class RestoreGameObjectPositions final : public engine::Action {
 public:
  struct Entry {
    engine::Ref<engine::SceneObject> object;
    engine::Vec3 localPosition;
  };
  // In child order, as recorded.
  std::vector<Entry> positions;

  void Reset() override;
  void OnEnter() override;
};
