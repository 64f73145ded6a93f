#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec4.h"

namespace engine {

enum class UiLayoutDirection { Vertical = 0, Horizontal = 1 };

// Stacks the active child UiRects of its object, in sibling order: top to bottom (vertical)
// or left to right (horizontal), each keeping its own size, `spacing` apart, inside `padding`
// (left, top, right, bottom). Children are re-anchored to the top-left corner. Arranges in
// each late frame step and whenever Arrange is called.
class UiLayoutGroup final : public Component {
 public:
  UiLayoutDirection direction = UiLayoutDirection::Vertical;
  float spacing = 0.0f;
  Vec4 padding;

  void Arrange();
  // The extent of the stacked children along the direction, padding included.
  float ContentLength() const;

  void OnLateFrame() override { Arrange(); }
};

}  // namespace engine
