#pragma once

#include "engine/core/Component.h"

// Keeps touching enemies apart: on first contact the two colliders stop colliding and this
// object's body steps a hundredth of a unit away. Parts of one enemy (roots of the same name)
// are left alone.
class EnemyPusher final : public engine::Component {
 public:
  void OnContactBegin(const engine::Contact2D& collision) override;
};
