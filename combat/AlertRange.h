#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Shape2D;
}  // namespace engine

// A zone of one or more trigger colliders that knows whether the hero is inside it. Entry counts
// any collider that reaches a trigger (the scene's layers decide which can); on an exit a zone of
// several colliders asks the physics whether the hero still stands in one of them.
class AlertRange final : public engine::Component {
 public:
  // Layer 9 (the hero) only.
  static constexpr uint32_t HeroMask = 512;

  bool isHeroInRange = false;
  std::vector<engine::Ref<engine::Shape2D>> colliders;

  bool IsHeroInRange() const noexcept { return isHeroInRange; }

  // The first direct child of `root`, in child order, carrying an AlertRange and, when
  // `childName` is not empty, named exactly so; null for a missing root.
  static AlertRange* Find(const engine::SceneObject* root, std::string_view childName);

  void OnCreate() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  // Whether an overlap query over one of the zone's circles or boxes meets the hero's layer.
  bool IsHeroStillInRange() const;
};
