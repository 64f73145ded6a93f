#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class StateAnimator;
class CircleShape;
class SoundSource;
class SoundClip;
}  // namespace engine

// Shows a piece of scenery when the hero reaches the inner of two nested trigger circles and
// hides it only once the hero has left the outer one.
class SceneryTriggerCircle : public engine::Component {
 public:
  engine::Ref<engine::StateAnimator> animator;
  std::vector<engine::Ref<engine::CircleShape>> col2ds;
  int enterCount = 0;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::SoundClip> activateSound;
  engine::Ref<engine::SoundClip> deactivateSound;

  bool active() const { return active_; }

  static void RandomizePitch(engine::SoundSource& source, float min, float max);
  static void ResetPitch(engine::SoundSource& source);

 protected:
  void OnCreate() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  void Play(engine::Ref<engine::SoundClip>& clip);

  bool active_ = false;
};
