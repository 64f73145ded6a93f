#pragma once

#include <string>
#include <vector>

#include "combat/ExtraDamageTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Ticks extra damage (spores, dung) on everything inside its area, once every interval and at
// most once per frame.
class DamageEffectTicker : public engine::Component {
 public:
  // One entry per trigger contact, so an object touching with two colliders is listed twice.
  std::vector<engine::Ref<engine::SceneObject>> enemyList;
  float damageInterval = 0.0f;
  std::string damageEvent;
  ExtraDamageTypes extraDamageType = ExtraDamageTypes::Spore;
  float timer = 0.0f;

  void EmptyDamageList();
  void SetDamageEvent(std::string newEvent);
  void SetDamageInterval(float newInterval);

  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;
};
