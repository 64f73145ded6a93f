#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "hero/GlobalEnums.Hero.h"

namespace engine {
class SceneObject;
class Shape2D;
}  // namespace engine
class HeroController;

// The hero's hurt box: a trigger on the hero that turns contact with damage dealers into hits.
// Plain hits (number 0) are buffered and delivered after all objects have moved in the frame;
// every other number is delivered at once.
class HeroBox : public engine::Component {
 public:
  // When true every hurt box ignores contacts; set on death, cleared when a gameplay scene begins.
  static inline bool inactive = false;

  engine::Ref<HeroController> heroCtrl;
  engine::Ref<engine::SceneObject> damagingObject;
  bool isHitBuffered = false;
  int32_t damageDealt = 0;
  int32_t hazardType = 0;
  CollisionSide collisionSide = CollisionSide::left;

  static bool IsHitTypeBuffered(int hitType) { return hitType == 0; }
  void ApplyBufferedHit();

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;
  void OnLateFrame() override;

 private:
  void CheckForDamage(engine::SceneObject& other);
  CollisionSide SideOf(const engine::SceneObject& other) const;
};
