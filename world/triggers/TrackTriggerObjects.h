#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

class HeroController;

namespace engine {
class SceneObject;
class Shape2D;
}  // namespace engine

// Keeps the objects inside its object's triggers, counting those already inside when it is
// switched on (gathered once the hero stands in position). An object made inactive or destroyed
// leaves at the next physics step, without an exit notice.
class TrackTriggerObjects final : public engine::Component {
 public:
  // Never tracked: objects on these layers.
  int32_t ignoreLayers = 0;
  // The layers gathered at enable; negative until set, then every layer that collides with
  // this object's own.
  int32_t layerMask = -1;

  // Tracked entries that are still live objects.
  int InsideCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  void OnHeroInPosition();
  void GetOverlapped();
  void TriggerEntered(engine::Shape2D& collider);

  std::vector<engine::Ref<engine::SceneObject>> insideGameObjects;
  bool gottenOverlappedColliders = false;
  bool subscribed = false;
  engine::Ref<HeroController> subscribedHero_;
  int heroToken_ = 0;

  // One result buffer for every tracker: gathering runs on the main thread, one at a time.
  static std::array<engine::Shape2D*, 10> overlapResults;
};
