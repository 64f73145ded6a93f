/*
 * Simulates particle emitters: each frame live particles age and move, then new ones are emitted
 * by time, by distance travelled and by timed bursts. Emitters register themselves on
 * construction, and a frame hook runs Simulate on those that are active. Two flags drive a cycle:
 * emitting_ says new particles may appear, while playing_ lasts until a finished one-shot has no
 * particles left. Continuous emission, bursts and manual Emit calls all go through EmitOwn, which
 * enforces the particle limit.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Frame times are floats: 0.02 × 10 summed five times falls a hair short of 1, yet five
// frames of 0.02 s at 10 per second must give one particle.
constexpr double CountTolerance = 1e-5;

std::vector<Ref<ParticleEmitter>>& Emitters() {
  static std::vector<Ref<ParticleEmitter>> emitters;
  return emitters;
}

// Restarted with the module, so emitters constructed in the same order get the same seeds again.
std::uint32_t g_nextSeed = 0;

void SimulateAll() {
  auto& all = Emitters();
  // The count is fixed up front, so emitters created during the pass wait for the next frame.
  // Indexing instead of iterators survives the list growing meanwhile.
  const std::size_t count = all.size();
  for (std::size_t i = 0; i < count && i < all.size(); ++i) {
    ParticleEmitter* e = all[i].Get();
    if (e == nullptr || !e->IsActiveAndEnabled()) continue;
    e->Simulate(e->main.unscaledTime ? Time::UnscaledDelta() : Time::Delta());
  }
  // Dead references are dropped only after the loop, so no index shifts while it runs.
  std::erase_if(all, [](const Ref<ParticleEmitter>& r) { return !r; });
}

const bool g_particleEmitterRegistered = [] {
  Engine::RegisterModule(EngineModule{
      "particles", 62,
      [] {
        Emitters().clear();
        g_nextSeed = 0;
        Engine::AddHook(FramePoint::AfterFrameCalls, 20, &SimulateAll);
      },
      [] { Emitters().clear(); }});
  return true;
}();

// Takes the whole particles out of carry and leaves the fraction: 2.3 returns 2 and keeps 0.3.
// When the tolerance rounds up, carry goes slightly negative, so the total stays right over time.
int TakeCount(double& carry) {
  const double whole = std::floor(carry + CountTolerance);
  if (whole <= 0.0) return 0;
  carry -= whole;
  return static_cast<int>(std::min(whole, 1e6));
}

}  // namespace

ParticleEmitter::ParticleEmitter() : random_(0x9E3779B9u * ++g_nextSeed) {
  (void)g_particleEmitterRegistered;
  Emitters().emplace_back(this);
}

void ParticleEmitter::OnEnable() {
  if (main.playOnEnable) PlayOwn();
}

void ParticleEmitter::OnDisable() {
  // Both flags must fall, or PlayOwn would return early at the next enable and not start a new
  // cycle.
  playing_ = emitting_ = false;
  particles_.clear();
}

std::vector<ParticleEmitter*> ParticleEmitter::Targets(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleEmitter*>(this)};
  std::vector<ParticleEmitter*> out = Object().GetAllInChildren<ParticleEmitter>(false);
  // Adds this emitter when the search did not return it, so a call always reaches the emitter it
  // was made on.
  if (std::find(out.begin(), out.end(), this) == out.end()) out.insert(out.begin(), const_cast<ParticleEmitter*>(this));
  return out;
}

void ParticleEmitter::Play(bool withChildren) {
  for (ParticleEmitter* e : Targets(withChildren)) e->PlayOwn();
}

void ParticleEmitter::PlayOwn() {
  // Playing again mid-cycle changes nothing; Stop first to restart.
  if (playing_) return;
  playing_ = emitting_ = true;
  time_ = 0.0;
  rateCarry_ = distanceCarry_ = 0.0;
  // Keeps movement made before the start from counting as distance to emit for.
  lastPosition_ = Transform().Position();
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
  for (ParticleEmitter* e : Targets(withChildren)) {
    // Without clear, live particles remain and Simulate goes on ageing them until they die.
    e->playing_ = e->emitting_ = false;
    if (clear) e->particles_.clear();
  }
}

void ParticleEmitter::Clear(bool withChildren) {
  for (ParticleEmitter* e : Targets(withChildren)) e->particles_.clear();
}

bool ParticleEmitter::IsAlive(bool withChildren) const {
  for (ParticleEmitter* e : Targets(withChildren)) {
    if (e->emitting_ || !e->particles_.empty()) return true;
  }
  return false;
}

void ParticleEmitter::Emit(int count) {
  const float n = main.duration > 0.0f ? static_cast<float>(time_ / main.duration) : 0.0f;
  EmitOwn(count, n);
}

void ParticleEmitter::EmitOwn(int count, float normalizedTime) {
  // With a limit of 100 and 95 alive, at most 5 are added and the rest of the request is dropped.
  // A negative count adds none.
  const int room = std::max(0, main.maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  const bool world = main.simulationSpace == ParticleSpace::World;
  // In local space particles start around zero; in world space the emitter's position is added
  // once, at birth.
  const Vec3 origin = world ? Transform().Position() : Vec3::Zero();
  for (int i = 0; i < count; ++i) {
    // A fixed number of draws per particle whatever the modes, so settings never shift the
    // sequence of later particles.
    Particle p;
    p.startLifetime = main.startLifetime.Evaluate(normalizedTime, random_.Unit());
    const float speed = main.startSpeed.Evaluate(normalizedTime, random_.Unit());
    p.startSize = main.startSize.Evaluate(normalizedTime, random_.Unit());
    p.startColor = Color32::FromColor(main.startColor.Evaluate(normalizedTime, random_.Unit()));
    // The arc is in degrees: with arc 90, a draw of 0.5 points at 45 degrees. The same direction
    // serves the offset and the velocity, so with positive speed particles fly outwards in the XY
    // plane.
    const float angle = shape.arc * Math::Deg2Rad * random_.Unit();
    const float radius = shape.radius * random_.Unit();
    p.randomSeed = random_.NextBits();
    const Vec3 direction{std::cos(angle), std::sin(angle), 0.0f};
    p.position = Vec3{origin.x + direction.x * radius, origin.y + direction.y * radius, origin.z};
    p.velocity = Vec3{direction.x * speed, direction.y * speed, 0.0f};
    particles_.push_back(p);
  }
}

void ParticleEmitter::FireBursts(double from, double to, bool includeEnd) {
  const float n = main.duration > 0.0f ? static_cast<float>(from / main.duration) : 0.0f;
  for (const ParticleBurst& b : emission.bursts) {
    const double t = b.time;
    // The start is included and the end is not, so a burst at 0.1 is skipped by the window 0 to
    // 0.1 and fires in the one from 0.1 to 0.2.
    if (t >= from && (t < to || (includeEnd && t <= to))) {
      // Ordered here, so swapped minimum and maximum counts work too.
      const int lo = std::min(b.minCount, b.maxCount);
      const int hi = std::max(b.minCount, b.maxCount);
      EmitOwn(random_.Int(lo, hi + 1), n);
    }
  }
}

void ParticleEmitter::Simulate(float dt) {
  // NaN passes the first comparison, so the finite check is needed to keep it out of ages and
  // positions.
  if (dt < 0.0f || !std::isfinite(dt)) return;
  // Age first: a particle emitted this frame starts with its whole lifetime.
  for (Particle& p : particles_) {
    p.age += dt;
    p.position = Vec3{p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt, p.position.z + p.velocity.z * dt};
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age + 1e-6f >= p.startLifetime; });

  const Vec3 position = Transform().Position();
  const Vec3 moved{position.x - lastPosition_.x, position.y - lastPosition_.y, position.z - lastPosition_.z};
  // Updated even when nothing is emitted, so distance covered while stopped does not burst out
  // later.
  lastPosition_ = position;
  // A finished one-shot cycle keeps playing until its last particle dies.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  if (!playing_ || !emitting_) return;

  const double duration = std::max(0.0f, main.duration);
  const double from = time_;
  double to = from + dt;
  const float normalized = duration > 0.0 ? static_cast<float>(from / duration) : 0.0f;

  if (emission.enabled) {
    // Fractions add up across frames: at 10 per second, a 0.05 s frame adds 0.5, and every second
    // frame gives one particle.
    rateCarry_ += std::max(0.0f, emission.rateOverTime.Evaluate(normalized, random_.Unit())) * double(dt);
    const double distance = std::sqrt(double(moved.x) * moved.x + double(moved.y) * moved.y + double(moved.z) * moved.z);
    distanceCarry_ += std::max(0.0f, emission.rateOverDistance.Evaluate(normalized, random_.Unit())) * distance;
    EmitOwn(TakeCount(rateCarry_) + TakeCount(distanceCarry_), normalized);
  }

  // The tolerance ends a cycle whose summed frame times fall just short. With no duration the
  // cycle never ends and time_ simply grows.
  if (to + CountTolerance < duration || duration <= 0.0) {
    if (emission.enabled) FireBursts(from, to, false);
    time_ = to;
    return;
  }
  // The cycle ends within this frame.
  if (emission.enabled) FireBursts(from, duration, false);
  if (main.loop) {
    // With duration 1, a step from 0.95 to 1.05 has fired bursts up to 1 and continues at 0.05,
    // firing those from 0 up to there.
    to = std::fmod(to - duration, duration);
    // Also catches a slightly negative remainder, when the tolerance ended the cycle early. A
    // burst at 0 then fires in the next frame.
    if (to < CountTolerance) to = 0.0;
    if (emission.enabled) FireBursts(0.0, to, false);
    time_ = to;
  } else {
    time_ = duration;
    // playing_ stays set while particles live; a later Simulate clears it.
    emitting_ = false;
    if (particles_.empty()) playing_ = false;
  }
}

int ParticleEmitter::ReadParticles(std::vector<Particle>& buffer) const {
  // Replaces the buffer's former content instead of appending.
  buffer = particles_;
  return static_cast<int>(particles_.size());
}

void ParticleEmitter::WriteParticles(const std::vector<Particle>& buffer, int count) {
  // The count is limited by the buffer's size and the particle limit, and a negative one becomes
  // 0, which removes all particles.
  count = std::clamp(count, 0, std::min(static_cast<int>(buffer.size()), std::max(0, main.maxParticles)));
  particles_.assign(buffer.begin(), buffer.begin() + count);
}

}  // namespace engine
