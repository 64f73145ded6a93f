#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The world width of the object's mesh, widened by any wider direct child mesh, and the height
// of the object's own mesh; either becomes 0 when it exceeds its given maximum.
class GetMeshRendererBounds final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam width;
  engine::FloatParam height;
  engine::FloatParam widthMax;
  engine::FloatParam heightMax;

  void Reset() override;
  void OnEnter() override;
};
