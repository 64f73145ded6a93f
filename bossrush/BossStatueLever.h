#pragma once

#include "bossrush/IBossStatueToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SceneObject;
class Shape2D;
class SoundSource;
class StateAnimator;
class Transform;
}  // namespace engine
class BossStatue;

// The version switch of a statue struck with the nail: each strike swaps the statue's figures
// with the animated sequence. Further strikes are ignored until the swap has ended.
class BossStatueLever : public engine::Component, public IBossStatueToggle {
 public:
  engine::Ref<engine::Transform> hitOrigin;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent switchSound;
  engine::Ref<engine::SceneObject> strikeNailPrefab;
  bool canToggle = true;
  // States "Hit" and "Shine".
  engine::Ref<engine::StateAnimator> leverAnimator;
  engine::Ref<BossStatue> bossStatue;

  void SetOwner(BossStatue* statue) override;
  // False: the alternate version is locked, and the lever is hidden.
  void SetState(bool value) override;
  void Enable();

  void OnTriggerBegin(engine::Shape2D& other) override;
};
