#pragma once

#include "engine/core/Component.h"

// A random turn about z (0..360 degrees) at start and at each enable.
class RandomRotation : public engine::Component {
 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  void Turn();
};
