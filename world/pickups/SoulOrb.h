#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
class ParticleEmitter;
class Renderer;
class SceneObject;
class SoundSource;
class TrailDraw;
}  // namespace engine
class GameManager;
class RandomAudioClipTable;

// A pooled soul projectile: once it has slowed down it homes in on the hero, faster each
// frame, and gives soul on arrival. It faces its motion and stretches with its speed.
class SoulOrb : public engine::Component {
 public:
  engine::Ref<RandomAudioClipTable> soulOrbCollectSounds;
  engine::Ref<engine::ParticleEmitter> getParticles;
  bool awardSoul = true;
  bool dontRecycle = false;
  engine::Ref<engine::SceneObject> target;
  float speed = 0.0f;
  float acceleration = 0.0f;
  engine::Ref<engine::Renderer> sprite;
  engine::Ref<engine::TrailDraw> trail;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::SoundSource> source;
  engine::RoutineHandle zoomRoutine;
  float stretchFactor = 2.0f;
  float stretchMinY = 1.0f;
  float stretchMaxX = 2.0f;
  float scaleModifier = 1.0f;
  float scaleModifierMin = 1.0f;
  float scaleModifierMax = 2.0f;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  engine::Routine Zoom(bool doZoom);
  void Collect();
  void OnUnloadingLevel();

  engine::Ref<GameManager> gm_;
  engine::Event<>::Token unloadingToken_ = 0;
  // Set once the soul of this flight is given, so that a level unload during the last wait
  // does not give it again.
  bool collected_ = false;
};
