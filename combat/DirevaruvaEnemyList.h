#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {
class SceneObject;
}

// The objects inside a trigger zone, one entry per entering collider, and a random one of
// them as a target for a companion.
class DirevaruvaEnemyList final : public engine::Component {
 public:
  // Stores the holder's random target (none when its list is empty or the entry is gone);
  // then finishes.
  class GetEnemyTarget final : public engine::Action {
   public:
    engine::OwnerObject listHolder;
    engine::ObjectParam storeTarget;

    void Reset() override;
    void OnEnter() override;
  };

  std::vector<engine::Ref<engine::SceneObject>> enemyList;

  // A uniformly random entry, unchecked: a destroyed one reads as none.
  engine::SceneObject* GetTarget() const;

  void OnEnable() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;
};
