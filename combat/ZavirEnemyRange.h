#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// The objects inside a trigger zone, one entry per entering collider, and the nearest of them
// in clear view as a target. The scene's layers decide what can enter.
class ZavirEnemyRange final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> enemyList;

  bool IsEnemyInRange() const { return !enemyList.empty(); }
  // The nearest entry not hidden behind terrain, the first of equals; none when every entry
  // is hidden or about 316 units or more away. Drops missing and inactive entries first.
  engine::SceneObject* GetTarget();

  void OnEnable() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;
};
