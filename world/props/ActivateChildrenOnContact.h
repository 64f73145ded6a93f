#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxShape;
class CircleShape;
}  // namespace engine

// Wakes its children once, on the first touch of its trigger. On a screen wider than 16:9 by at
// least `ultrawideThreshold` (when `skipInUltrawide`) they wake without a touch, since the
// player would otherwise see them asleep at the edge of the wider view.
class ActivateChildrenOnContact : public engine::Component {
 public:
  engine::Ref<engine::CircleShape> circleCollider;
  engine::Ref<engine::BoxShape> boxCollider;
  bool skipInUltrawide = false;
  float ultrawideThreshold = 0.01f;
  bool subscribedCameraAspect = false;
  bool activated = false;

  void Activate();

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnDestroy() override;

 private:
  void OnCameraAspectChanged(float aspect);
  void Unsubscribe();

  engine::Event<float>::Token aspectToken_ = 0;
};
