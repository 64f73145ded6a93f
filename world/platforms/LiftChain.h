#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

class SpriteAnimator;

// Drives the looping chain animations of a lift: every sprite animator on the object and its
// children runs "Chain Up" or "Chain Down", or stands paused.
class LiftChain final : public engine::Component {
 public:
  // A change of direction restarts the other clip; the same direction only resumes.
  void GoUp();
  void GoDown();
  // Pauses every animator and keeps the direction.
  void Stop();

  // 0 before any move, 1 up, -1 down.
  int CurrentDirection() const { return currentDirection; }

  void OnCreate() override;

 private:
  REFLECT_FRIEND;

  void Go(int direction, const char* clip);

  std::vector<engine::Ref<SpriteAnimator>> spriteAnimators;
  int currentDirection = 0;
};
