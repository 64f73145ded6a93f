/*
 * A plain holder of references with no behaviour: ControllerDetect reaches it through
 * ControllerImage::buttonPositions and switches its object, not the single labels.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ControllerButtonLabel;

// The labels of one controller picture. The controller menu shows or hides its object.
class ControllerButtonPositions : public engine::Component {
 public:
  // Nothing here ties a label to the button its field is named after; what it shows follows from
  // its own controllerButton.
  engine::Ref<ControllerButtonLabel> action1;
  engine::Ref<ControllerButtonLabel> action2;
  engine::Ref<ControllerButtonLabel> action3;
  engine::Ref<ControllerButtonLabel> action4;
  engine::Ref<ControllerButtonLabel> dPad;
  engine::Ref<ControllerButtonLabel> leftBumper;
  engine::Ref<ControllerButtonLabel> leftStick;
  engine::Ref<ControllerButtonLabel> leftTrigger;
  engine::Ref<ControllerButtonLabel> rightBumper;
  engine::Ref<ControllerButtonLabel> rightStick;
  engine::Ref<ControllerButtonLabel> rightTrigger;
  engine::Ref<ControllerButtonLabel> select;
  engine::Ref<ControllerButtonLabel> start;
};
