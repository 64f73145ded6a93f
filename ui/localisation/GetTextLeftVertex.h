#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/text/TextLabel.h"

// Measures a text label: half the width of its current mesh bounds.
class GetTextLeftVertex : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> textMesh;
  // The glyph corners of the label's mesh, taken at start.
  std::vector<engine::Vec3> vertices;

  void OnStart() override;
  // The distance from the centre of the label's bounds to their left edge; 0 without a label.
  float GetLeftmostVertex();
};
