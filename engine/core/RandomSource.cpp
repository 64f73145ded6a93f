/*
 * Turns a 128-bit state into raw 32-bit words and maps those to floats, integers and points. Unit,
 * Float and Int take a queued script value first and then leave the state untouched; the disc and
 * sphere points are built on Unit, so a script steers them too. Seeding replaces the state but
 * keeps queued script values.
 */
#include "engine/core/RandomSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

namespace {

constexpr std::uint32_t UnitSteps = 1u << 23;

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix64 spreads one 32-bit seed over the whole state, so seeds 0 and 1 differ at once
// and the state is never all zeros.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomSource::Seed(std::uint32_t seed) {
  std::uint64_t x = seed;
  // Each call advances x, so the two calls give different halves of the state.
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  state_[0] = static_cast<std::uint32_t>(a);
  state_[1] = static_cast<std::uint32_t>(a >> 32);
  state_[2] = static_cast<std::uint32_t>(b);
  state_[3] = static_cast<std::uint32_t>(b >> 32);
  // Xors and shifts map an all-zero state to itself, so every later draw would be 0.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t RandomSource::NextBits() {
  const std::uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
  // Taken before state_[1] changes below; the xors feed on each other, so their order matters.
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

bool RandomSource::NextScripted(float& unit) {
  if (script_.empty()) return false;
  unit = script_.front();
  script_.pop_front();
  return true;
}

float RandomSource::Unit() {
  float unit;
  if (NextScripted(unit)) return unit;
  // 2^23 + 1 evenly spaced values, 0 and 1 included; every one is exact in float.
  const auto k = static_cast<std::uint32_t>((static_cast<std::uint64_t>(NextBits()) * (UnitSteps + 1)) >> 32);
  return static_cast<float>(k) / static_cast<float>(UnitSteps);
}

float RandomSource::Float(float a, float b) {
  const float u = Unit();
  if (u >= 1.0f) return b;  // a + (b - a) can miss b by rounding
  return a + u * (b - a);
}

int RandomSource::Int(int a, int b) {
  float unit;
  if (NextScripted(unit)) {
    if (a >= b) return a;
    const double span = static_cast<double>(b) - a;
    const double offset = std::floor(static_cast<double>(std::clamp(unit, 0.0f, 1.0f)) * span);
    // A scripted 1 would land on b: Int(2, 5) gets offset 3 and sum 5, cut to 4.
    return static_cast<int>(std::min(static_cast<double>(a) + offset, static_cast<double>(b) - 1.0));
  }
  // Drawn before the range check, so an empty range advances the state too.
  const std::uint32_t bits = NextBits();
  if (a >= b) return a;
  // Widened because b - a can overflow int. The product's high half stays below span: bits
  // 0x80000000 with span 6 give 3.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>((bits * span) >> 32));
}

Vec2 RandomSource::InsideUnitCircle() {
  const float angle = Unit() * 2.0f * Math::PI;
  // Area grows with the radius squared, hence the root: unit 0.25 gives radius 0.5, which encloses
  // a quarter of the disc.
  const float radius = std::sqrt(Unit());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 RandomSource::OnUnitSphere() {
  const float z = Unit() * 2.0f - 1.0f;
  const float angle = Unit() * 2.0f * Math::PI;
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

void RandomSource::Script(std::initializer_list<float> units) { script_.insert(script_.end(), units); }

void RandomSource::Script(const std::vector<float>& units) {
  script_.insert(script_.end(), units.begin(), units.end());
}

void RandomSource::ClearScript() { script_.clear(); }

}  // namespace engine
