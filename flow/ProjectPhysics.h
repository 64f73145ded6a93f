#pragma once

#include "engine/core/Vec2.h"
#include "engine/physics/Physics2D.h"

#include "flow/GlobalEnums.h"

// The project's physics settings, which no scene carries: applied once after the engine starts,
// by the app and by anything that plays the game's rooms without it.
namespace ProjectPhysics {

// The world's gravity; the game's numbers are tuned for this one.
inline constexpr engine::Vec2 Gravity{0.0f, -60.0f};

// Sets the gravity and the layer matrix: loose pieces (geo, corpses) rest on the ground and
// reach the hero's hurt box, but neither block the hero nor stand in the way of enemies and
// attacks.
inline void Apply() {
  using GlobalEnums::PhysLayers;
  constexpr int LayerCount = 32;
  engine::Physics2D::SetGravity(Gravity);
  for (const PhysLayers loose : {PhysLayers::PARTICLE, PhysLayers::CORPSE}) {
    for (int other = 0; other < LayerCount; ++other) {
      const bool meets = other == int(PhysLayers::TERRAIN) || other == int(PhysLayers::SOFT_TERRAIN) ||
                         other == int(PhysLayers::HERO_BOX);
      engine::Physics2D::IgnoreLayerCollision(int(loose), other, !meets);
    }
  }
}

}  // namespace ProjectPhysics
