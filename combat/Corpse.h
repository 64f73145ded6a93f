#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include "presentation/audio/AudioEvent.h"

namespace engine {
class Body2D;
class ParticleEmitter;
class Renderer;
class Shape2D;
class SoundSource;
class ToolkitSprite;
}  // namespace engine
class RandomAudioClipTable;
class SpriteAnimator;
class SpriteFlash;

// The body an enemy leaves. Launched by the death effects it flies, lands with its animation and
// effects (or smashes after some bounces), may burn after a spell kill or sink into acid, and
// in the arena sinks through the floor; then it stays as scenery or removes itself.
class Corpse : public engine::Component {
 public:
  enum class States : int32_t {
    NotStarted = 0,
    InAir = 1,
    DeathAnimation = 2,
    Complete = 3,
    PendingLandEffects = 4,
  };

  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<engine::ToolkitSprite> sprite;
  engine::Ref<SpriteAnimator> spriteAnimator;
  engine::Ref<SpriteFlash> spriteFlash;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::Shape2D> bodyCollider;
  engine::Ref<engine::ParticleEmitter> corpseFlame;
  engine::Ref<engine::ParticleEmitter> corpseSteam;
  engine::Ref<engine::SceneObject> landEffects;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  engine::Ref<engine::SceneObject> deathWaveInfectedPrefab;
  engine::Ref<engine::SceneObject> spatterOrangePrefab;
  engine::Ref<RandomAudioClipTable> splatAudioClipTable;
  int32_t smashBounces = 0;
  // Smashes after `smashBounces` landings instead of landing.
  bool breaker = false;
  bool bigBreaker = false;
  // Marks of the variant, kept for the scene data.
  bool chunker = false;
  bool deathStun = false;
  bool fungusExplode = false;
  bool goopExplode = false;
  bool hatcher = false;
  bool spineBurst = false;
  bool zomHive = false;
  bool instantChunker = false;
  // Starts in the death animation instead of flying.
  bool massless = false;
  bool resetRotation = false;
  AudioEvent startAudio;
  bool noSteam = false;
  bool spellBurn = false;
  bool hitAcid = false;
  States state = States::NotStarted;
  bool bouncedThisFrame = false;
  int32_t bounceCount = 0;
  // Seconds until a landed corpse completes.
  float landEffectsDelayRemaining = 0.0f;

  // From the death effects, before the corpse starts.
  void Setup(bool noSteamValue, bool spellBurnValue);
  // The acid pool's splash.
  void Acid();
  void Land();
  void Complete(bool detachChildren, bool destroyMe);
  virtual void LandEffects() {}
  virtual void Smash();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnContactStay(const engine::Contact2D& collision) override;

 protected:
  // Runs once when the corpse first becomes active; some variants run it later.
  virtual void Begin();
  void BeginBase();
  // Shakes the sprite animator's object sideways for `duration` seconds.
  engine::Routine Jitter(float duration, float amplitude);
  // The stun of the stunned variants: flash, hold the body, jitter, burst, release, then the
  // start step. A corpse without a body only twitches.
  engine::Routine Stun(engine::ParticleEmitter* steam);
  void StopBody();
  void HoldBody();
  void HideMesh();
  void StopParticles();
  void ShakeCamera();
  // One random child of the "Extra Tag" object, detached and moved here, then sent "SPAWN".
  engine::SceneObject* ReleaseExtra();

 private:
  void CheckGround();
  engine::Routine DropThrough();
  engine::Routine StopFlame();
};
