#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {
class BoxShape;
}

// Moves an object with a box collider by (x, y) each physics step until terrain (layer 8)
// lies ahead along the leading axis, then finishes where it stands. Only the first non-zero
// axis of x, then y, is probed, so a diagonal move looks ahead along x alone.
class TranslateContinuous final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam x = engine::FloatParam::None();
  engine::FloatParam y = engine::FloatParam::None();
  engine::ArrayParam<engine::IntParam> layerMask;  // kept for data; the probes use the terrain layer

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Step();

  engine::ObjectParam target;
  engine::Ref<engine::BoxShape> box;
  engine::Vec2 direction;     // unit vector along the probed axis; zero when there is none
  float probeLength = 0.0f;   // unsigned
  engine::Vec2 origins[3];    // offsets from the object's position
};
