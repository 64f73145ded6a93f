#pragma once

#include "engine/core/Component.h"
#include "world/props/IExternalDebris.h"

// Gives its object a random uniform scale: once, at every enabling, or per fresh debris piece.
class RandomScale : public engine::Component, public IExternalDebris {
 public:
  float minScale = 0.0f;
  float maxScale = 0.0f;
  bool scaleOnEnable = false;
  bool didScale = false;

  void ApplyScale();
  void InitExternalDebris() override { ApplyScale(); }

  void OnEnable() override;
  void OnStart() override;
};
