#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/RangeCurve.h"
#include "engine/particles/RangeGradient.h"

namespace engine {

class Material;

enum class ParticleSpace { Local = 0, World = 1 };

struct ParticleMain {
  float duration = 5.0f;  // seconds of one emission cycle
  bool loop = true;
  RangeCurve startLifetime{5.0f};
  RangeCurve startSpeed{5.0f};
  RangeGradient startColor;
  RangeCurve startSize{1.0f};
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool playOnEnable = true;
  bool unscaledTime = false;
};

// `minCount` to `maxCount` particles (both included) when the cycle's time reaches `time`.
struct ParticleBurst {
  float time = 0.0f;
  int minCount = 30;
  int maxCount = 30;
};

struct ParticleEmission {
  bool enabled = true;
  RangeCurve rateOverTime{10.0f};      // particles per second
  RangeCurve rateOverDistance{0.0f};   // particles per world unit moved
  std::vector<ParticleBurst> bursts;

  // Replaces every burst by this one.
  void SetBurst(ParticleBurst burst) { bursts.assign(1, burst); }
};

// Emission from a circle arc in the object's XY plane.
struct ParticleShape {
  float radius = 1.0f;
  float arc = 360.0f;  // degrees
};

// The emitter's renderer settings, stored for the render side.
struct ParticleRendererSettings {
  Asset<Material> material;
  std::string sortLayer = "Default";
  int sortOrder = 0;
};

// A particle system as a deterministic state model. Each active and enabled emitter advances
// once per frame after the OnFrame calls, on scaled time (unscaled with main.unscaledTime):
// live particles age and die at their start lifetime; while emitting, rate × dt particles are
// emitted with the fraction carried to later frames, and bursts fire when the cycle's time
// reaches theirs. Randomness comes from the emitter's own generator, never the game's.
// "withChildren" calls also act on the emitters of active descendants.
class ParticleEmitter final : public Component {
 public:
  ParticleEmitter();

  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  ParticleRendererSettings renderer;

  // Starts a stopped system from the beginning of its cycle; a playing one goes on.
  void Play(bool withChildren = true);
  // Stops emitting; the live particles go on until their lifetimes end, unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not (never beyond main.maxParticles).
  void Emit(int count);
  // Emitting, or particles left (in this or, when asked, any descendant's system).
  bool IsAlive(bool withChildren = true) const;

  // Playing from Play until Stop, or until a finished one-shot cycle has no particles left.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float CycleTime() const { return static_cast<float>(time_); }

  // Copies the live particles into `buffer` (resized to fit) and returns their number.
  int ReadParticles(std::vector<Particle>& buffer) const;
  // Replaces the live particles by the first `count` of `buffer` (clamped to its size and to
  // main.maxParticles).
  void WriteParticles(const std::vector<Particle>& buffer, int count);

  // Advances the simulation by `dt` seconds now; the frame hook calls this.
  void Simulate(float dt);

  // The emitter's own generator, seeded per system; tests may script it.
  RandomSource& Random() { return random_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ParticleEmitter*> Targets(bool withChildren) const;
  void PlayOwn();
  void EmitOwn(int count, float normalizedTime);
  void FireBursts(double from, double to, bool includeEnd);

  RandomSource random_;
  std::vector<Particle> particles_;
  double time_ = 0.0;
  double rateCarry_ = 0.0;
  double distanceCarry_ = 0.0;
  Vec3 lastPosition_;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
