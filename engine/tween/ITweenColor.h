#pragma once

#include "engine/core/Color.h"

namespace engine {

// What a colour fade drives. Components with a colour (renderers, sprites) implement it;
// Tween::FadeTo finds them on the object (and its children when asked).
class ITweenColor {
 public:
  virtual ~ITweenColor() = default;
  virtual Color TweenColor() const = 0;
  virtual void SetTweenColor(Color color) = 0;
};

}  // namespace engine
