#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SceneObject;
class Shape2D;
class ParticleEmitter;
class SoundSource;
}  // namespace engine
class TriggerEnterEvent;

// The splash, steam and clouds of a corpse falling into acid; the corpse is slowed, then fades.
class AcidCorpseSplash : public engine::Component {
 public:
  engine::Ref<TriggerEnterEvent> corpseDetector;
  engine::Ref<engine::SceneObject> acidSplashPrefab;
  engine::Ref<engine::SceneObject> acidSteamPrefab;
  engine::Ref<engine::ParticleEmitter> sporeCloudPrefab;
  engine::Ref<engine::ParticleEmitter> bubCloudPrefab;
  engine::Ref<engine::SoundSource> audioPlayerPefab;
  AudioEvent splashSound;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  engine::Routine Splash(engine::Ref<engine::SceneObject> entered);

  bool subscribed_ = false;
};
