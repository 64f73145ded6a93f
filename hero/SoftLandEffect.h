#pragma once

#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PlayerData;

// The hero's normal landing, shown and heard for the ground of the room; a pooled object that
// returns itself after 1 s (1.4 s on grass).
class SoftLandEffect : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> dustEffects, grassEffects, boneEffects, splash;
  engine::Ref<engine::SoundClip> softLandClip, wetLandClip;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<engine::SoundSource> audioSource;
  float recycleTimer = 0.0f;

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  void PlayOnce(const engine::Ref<engine::SoundClip>& clip);
};
