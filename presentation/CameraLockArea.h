#pragma once

#include "engine/core/Component.h"

// A region of a room that bounds the gameplay camera while the hero is inside it.
class CameraLockArea : public engine::Component {
 public:
  float cameraXMin = 0.0f;
  float cameraXMax = 0.0f;
  float cameraYMin = 0.0f;
  float cameraYMax = 0.0f;
  // While set, looking up (down) does not take the camera past cameraYMax (cameraYMin).
  bool preventLookUp = false;
  bool preventLookDown = false;
};
