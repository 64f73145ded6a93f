#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Explosion;

// Pool demonstration: flies forward while enabled; after `shootDistance` it spawns an
// explosion where it is and recycles itself.
class Bullet final : public engine::Component {
 public:
  engine::Ref<Explosion> explosionPrefab;
  float shootDistance = 10.0f;
  float shootSpeed = 10.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Fly();

  engine::RoutineHandle flight;
};
