#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {
class ParticleEmitter;
}

class SetParticleEmission final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam emission{false};
  void Reset() override;
  void OnEnter() override;
};

class SetParticleEmissionRate final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam emissionRate;
  bool everyFrame = false;
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};

// Sets the emitter's start speed.
class SetParticleEmissionSpeed final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam emissionSpeed;
  bool everyFrame = false;
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};

// Bursts `emit` particles, or starts the emitter when `emit` is 0 or less.
class PlayParticleEmitter final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::IntParam emit{0};
  void Reset() override;
  void OnEnter() override;
};

// Plays while its state is active.
class PlayParticleEmitterInState final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  void Reset() override;
  void OnEnter() override;
  void OnExit() override;

 private:
  engine::Ref<engine::ParticleEmitter> emitter_;
};

class StopParticleEmitter final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  void Reset() override;
  void OnEnter() override;
};

// Stops the playing emitters of the object and its active descendants.
class StopParticleEmittersInChildren final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  void Reset() override;
  void OnEnter() override;
};
