#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Shape2D;
class SpriteDraw;
}  // namespace engine

// The cuttable part of a tuft: the first cutting blow swaps its renderers and colliders, shows
// its particles, spawns the cut effect and removes this component, so a tuft is cut once.
class GrassCut final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteDraw>> disable;
  std::vector<engine::Ref<engine::SpriteDraw>> enable;
  std::vector<engine::Ref<engine::Shape2D>> disableColliders;
  std::vector<engine::Ref<engine::Shape2D>> enableColliders;
  engine::Ref<engine::SceneObject> particles;
  engine::Ref<engine::SceneObject> cutEffectPrefab;

  // A nail swing, the shadow dash, or the hero's hurt box during a super dash.
  static bool ShouldCut(const engine::Shape2D& collider);

  void OnCreate() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::Shape2D> col;
  bool cut = false;
};
