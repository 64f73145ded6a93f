#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Machine;
}  // namespace engine

class SpriteAnimator;

// Wakes the machines and the sprite animation of an object that sleeps until the player comes
// near (see ActiveRegion). The staggered forms wake one machine per frame, so a room full of
// them does not start all at once. Activation happens once per life.
class FSMActivator : public engine::Component {
 public:
  bool activateStaggered = true;
  std::vector<engine::Ref<engine::Machine>> fsms;
  engine::Ref<SpriteAnimator> spriteAnim;
  bool activated = false;

  void Activate();
  engine::Routine ActivateStaggered();
  void Deactivate();
  engine::Routine DeactivateStaggered();

 protected:
  void OnCreate() override;

 private:
  void PlayAnimation();
};
