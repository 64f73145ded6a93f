#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// A trail left behind the object for `time` seconds, from `startWidth` to `endWidth`. As
// state: the points are not simulated.
class TrailDraw final : public Renderer {
 public:
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  float time = 5.0f;
  bool emitting = true;

  // Forgets the trail drawn so far.
  void Clear() { ++clears_; }
  int ClearCount() const noexcept { return clears_; }

 private:
  int clears_ = 0;
};

}  // namespace engine
