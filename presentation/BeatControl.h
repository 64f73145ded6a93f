#pragma once

#include "engine/core/Component.h"

// A developer key: each press of B makes every pulsing shader beat faster and stronger,
// through two global shader values that go back to 0 when this component goes.
class BeatControl : public engine::Component {
 public:
  static constexpr float BeatStep = 0.25f;

  float beatIncrease = 0.0f;
  float oldBeatValue = 0.0f;

  void OnFrame() override;
  void OnDestroy() override;
};
