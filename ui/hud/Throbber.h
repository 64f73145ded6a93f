#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class UiImage;
}

// Cycles an image through its frames on unscaled time, at most 1/60 s a frame.
class Throbber final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> image;
  std::vector<engine::Asset<engine::Sprite>> sprites;
  float frameRate = 12.0f;
  float frameTimer = 0.0f;
  int frameIndex = 0;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
