#pragma once

#include "combat/RequiredReferences.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

class BigCentipede;

namespace engine {
class MeshDraw;
class Shape2D;
}  // namespace engine

// One body section of a burrowing centipede: hidden while it is beyond the head's exit point,
// shown again once it is back between the entry (less a margin) and the exit.
class BigCentipedeSection final : public engine::Component {
 public:
  // How far before the entry point a returning section shows again.
  static constexpr float ShowMargin = 1.75f;

  engine::Ref<BigCentipede> parent;
  engine::Ref<engine::MeshDraw> meshRenderer;
  engine::Ref<engine::Shape2D> bodyCollider;
  bool hasLeft = false;

  void OnCreate() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  void SetShown(bool shown);

  RequiredReferences required_;
};
