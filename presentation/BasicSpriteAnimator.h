#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteDraw;
}

// Steps its sprite renderer through a list of frames at a fixed rate on the game clock,
// starting on a random frame unless told not to.
class BasicSpriteAnimator : public engine::Component {
 public:
  float fps = 30.0f;
  std::vector<engine::Asset<engine::Sprite>> frames;
  bool startRandom = true;
  bool looping = true;

  // Seconds one pass of the frames takes; 0 when the rate cannot run.
  float Length() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Animate();

  engine::Ref<engine::SpriteDraw> rend;
  engine::RoutineHandle animateRoutine;
};
