#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class GameManager;

namespace engine {
class Camera;
class UiImage;
}  // namespace engine

// The loading spinner that covers the gap while the game manager is replaced. It outlives
// scene loads, shows after its delay, and once a game manager exists while the one it was
// given is gone (or none was given) it switches its camera off, fades out and goes away.
class StandaloneLoadingSpinner : public engine::Component {
 public:
  engine::Ref<engine::Camera> renderingCamera;
  engine::Ref<engine::UiImage> image;
  float displayDelay = 1.0f;
  float fadeDuration = 0.5f;
  float fadeAmount = 1.0f;
  float fadeVariance = 0.0f;
  float fadePulseDuration = 1.0f;
  std::vector<engine::Asset<engine::Sprite>> sprites;
  float frameRate = 12.0f;
  float fadeFactor = 0.0f;
  float frameTimer = 0.0f;
  int frameIndex = 0;
  float timeRunning = 0.0f;
  bool isComplete = false;
  // Reads absent both when never set and once that game manager is destroyed.
  engine::Ref<GameManager> lastGameManager;

  void Setup(GameManager* lastGameManagerValue);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;
};
