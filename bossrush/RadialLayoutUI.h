#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"

// Places the children of its object evenly on a circle, the first one clockwise from the top
// (half a step round with `elementOffset`). Lays out again on the frame after a setting or
// the set of children changed.
class RadialLayoutUI : public engine::Component {
 public:
  float scale = 1.0f;
  float radius = 1.0f;
  bool elementOffset = true;
  // Push the children outwards from the centre lines, in units of `scale`.
  float splitX = 0.0f;
  float splitY = 0.0f;
  bool counterClockwise = false;

  // True (once) after the children changed, or when a setting differs from its last applied
  // value, which it then takes.
  bool HasValueChanged();
  void UpdateUI();

  void OnFrame() override;
  void OnChildrenChanged() override;

 private:
  REFLECT_FRIEND;

  float oldScale = 0.0f;
  float oldRadius = 0.0f;
  bool oldElementOffset = false;
  float oldSplitX = 0.0f;
  float oldSplitY = 0.0f;
  bool oldCounterClockwise = false;
  bool hasValueChanged = false;
};
