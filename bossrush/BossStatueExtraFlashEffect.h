#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Shape2D;
}  // namespace engine
class BossStatue;
class BossStatueFlashEffect;
class TriggerEnterEvent;

// Brings in the version switch of a newly unlocked alternate version not seen yet: after the
// main flash when the regular version is new as well, else when the hero enters the trigger.
class BossStatueExtraFlashEffect : public engine::Component {
 public:
  engine::Ref<BossStatueFlashEffect> mainEffect;
  // Seconds after the main flash begins.
  float flashSequenceDelay = 2.0f;
  engine::Ref<TriggerEnterEvent> triggerUnlockEvent;
  // Seconds from the appearance to the switch.
  float toggleEnableTime = 1.35f;
  engine::Ref<engine::SceneObject> toggle;

  void DoAppear();

  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnTriggerEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  engine::Routine AppearAfter(float delay);
  engine::Routine EnableToggle();

  engine::Ref<BossStatue> statue_;
  bool subscribed_ = false;
};
