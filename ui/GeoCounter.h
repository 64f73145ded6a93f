#pragma once

#include "engine/core/Component.h"

// The HUD's geo counter: the shown total and the change still being counted into it.
class GeoCounter final : public engine::Component {
 public:
  // The total shown.
  int counterCurrent = 0;
  // Geo added and taken that the counter has not counted in yet.
  int addCounter = 0;
  int takeCounter = 0;

  void AddGeo(int geo) { addCounter += geo; }
  void TakeGeo(int geo) { takeCounter += geo; }
  // Drops the change being counted.
  void ToZero();
  // The shown total becomes the player data's.
  void UpdateGeo();
};
