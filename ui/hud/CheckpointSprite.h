#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SoundSource;
class UiImage;
}  // namespace engine

// The save icon: start frames with a sound, loop frames while the game saves, end frames once
// it is done. The game manager counts the writes in flight and shows and hides it. It runs on
// unscaled time so that it plays during pauses.
class CheckpointSprite : public engine::Component {
 public:
  enum class States : int32_t { NotStarted = 0, Starting = 1, Looping = 2, Ending = 3 };

  engine::Ref<engine::UiImage> image;
  engine::Ref<engine::SoundSource> audioSource;
  std::vector<engine::Asset<engine::Sprite>> startSprites;
  std::vector<engine::Asset<engine::Sprite>> loopSprites;
  std::vector<engine::Asset<engine::Sprite>> endSprites;
  float framesPerSecond = 20.0f;
  bool isShowing = false;
  States state = States::NotStarted;
  float frameTimer = 0.0f;  // in frames

  void Show();
  void Hide() { isShowing = false; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void Advance(float seconds);
  void ShowFrame(const engine::Asset<engine::Sprite>& sprite);
};
