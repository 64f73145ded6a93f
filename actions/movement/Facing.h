#pragma once

// The facing rule of the actions that turn one object toward another by the sign of its
// local scale x: +xScale when (a.x < b.x) equals `spriteFacesRight`, else -xScale. Two
// objects at one x count as b on the left.
namespace movement {

constexpr float FacingScaleX(float ax, float bx, bool spriteFacesRight, float xScale) {
  return (ax < bx) == spriteFacesRight ? xScale : -xScale;
}

}  // namespace movement
