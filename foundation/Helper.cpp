/*
 * Collects stateless helpers for layers, angles, random vectors, rays, search text and volume, and
 * forwards file work and filter matching to the shared tool helpers. Two functions are not
 * stateless: the ray test and the text builder each work in one static buffer that lives for the
 * whole program. The ray test empties the slots it used before returning, while the builder keeps
 * its text until it is next requested.
 */
#include "foundation/Helper.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "foundation/BuildBot/Helper.h"
#include "foundation/SharedUtils/Helper.h"

namespace {

// Built on first use and never resized, so a ray test allocates nothing but sees ten hits at most.
std::array<engine::RayHit2D, 10>& RayHitStore() {
  static std::array<engine::RayHit2D, 10> rayHitStore;
  return rayHitStore;
}

std::string& TempStringBuilder() {
  static std::string tempStringBuilder;
  return tempStringBuilder;
}

bool IsBlankSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// The mask is built unsigned because bit 31 is a valid layer; if that bit is set, the returned
// signed value is negative. If the layer may collide with 0 and 3 only, the result is 1 + 8 = 9.
int32_t Helper::GetCollidingLayerMaskForLayer(int layer) {
  uint32_t mask = 0;
  for (int i = 0; i < 32; ++i) {
    if (!engine::Physics2D::GetIgnoreLayerCollision(layer, i)) mask |= 1u << i;
  }
  return static_cast<int32_t>(mask);
}

// The horizontal step comes first and the vertical one negates its result: 30 with both flags
// becomes 150, then -150. An angle of -200 reflected horizontally becomes 380 and is folded to 20.
// Exactly 360 or -360 is left as it is.
float Helper::GetReflectedAngle(float angle, bool reflectHorizontal, bool reflectVertical) {
  if (reflectHorizontal) angle = 180.0f - angle;
  if (reflectVertical) angle = -angle;
  // Past this size whole turns fall below the float's spacing and repeated steps would never
  // end; the remainder is the same fold done exactly.
  if (std::fabs(angle) > 1.0e6f) angle = std::fmod(angle, 360.0f);
  while (angle > 360.0f) angle -= 360.0f;
  while (angle < -360.0f) angle += 360.0f;
  return angle;
}

engine::Vec3 Helper::GetRandomVector3InRange(engine::Vec3 min, engine::Vec3 max) {
  // Equal ends take no draw, so a fixed component does not advance the random sequence. Adding or
  // removing a draw here shifts the values that later callers get from the same seed.
  const float x = min.x == max.x ? min.x : engine::Random::Float(min.x, max.x);
  const float y = min.y == max.y ? min.y : engine::Random::Float(min.y, max.y);
  const float z = min.z == max.z ? min.z : engine::Random::Float(min.z, max.z);
  return {x, y, z};
}

engine::Vec2 Helper::GetRandomVector2InRange(engine::Vec2 min, engine::Vec2 max) {
  const float x = min.x == max.x ? min.x : engine::Random::Float(min.x, max.x);
  const float y = min.y == max.y ? min.y : engine::Random::Float(min.y, max.y);
  return {x, y};
}

bool Helper::IsRayHittingNoTriggers(engine::Vec2 origin, engine::Vec2 direction, float length, int32_t layerMask,
                                    engine::RayHit2D& closestHit) {
  // Emptied first, so a caller that gets false never reads a hit from an earlier call.
  closestHit = engine::RayHit2D{};
  auto& store = RayHitStore();
  const int count = engine::Physics2D::RaycastInto(origin, direction, store, length, static_cast<uint32_t>(layerMask));
  bool found = false;
  for (int i = 0; i < count; ++i) {
    engine::RayHit2D& hit = store[static_cast<size_t>(i)];
    const engine::Shape2D* collider = hit.collider.Get();
    // The distances are compared here, so the result does not depend on the order of the store.
    // The strict comparison keeps the first of two equal hits, and a hit whose collider is already
    // gone is passed over.
    if (collider != nullptr && !collider->IsTrigger() && (!found || hit.distance < closestHit.distance)) {
      closestHit = hit;
      found = true;
    }
    // The shared buffer must not keep colliders alive in anyone's view between calls.
    hit = engine::RayHit2D{};
  }
  return found;
}

bool Helper::IsRayHittingNoTriggers(engine::Vec2 origin, engine::Vec2 direction, float length, int32_t layerMask) {
  engine::RayHit2D ignored;
  return IsRayHittingNoTriggers(origin, direction, length, layerMask, ignored);
}

engine::FileResult<std::string> Helper::CombinePaths(std::optional<std::string_view> path1,
                                                     std::optional<std::span<const std::string>> paths) {
  return Tolvane::BuildBot::Helper::CombinePaths(path1, paths);
}

bool Helper::FileOrFolderExists(const std::string& path) { return Tolvane::BuildBot::Helper::FileOrFolderExists(path); }

engine::FileStatus Helper::DeleteFileOrFolder(const std::string& path) {
  return Tolvane::BuildBot::Helper::DeleteFileOrFolder(path);
}

engine::FileStatus Helper::CopyFileOrFolder(const std::string& source, const std::string& destination) {
  return Tolvane::BuildBot::Helper::CopyFileOrFolder(source, destination);
}

engine::FileStatus Helper::DeepCopy(const std::string& source, const std::string& target) {
  return Tolvane::BuildBot::Helper::DeepCopy(source, target);
}

engine::FileStatus Helper::MoveFileOrFolder(const std::string& source, const std::string& destination) {
  return Tolvane::BuildBot::Helper::MoveFileOrFolder(source, destination);
}

bool Helper::CheckMatchingSearchFilter(std::string_view text, std::string_view filter) {
  return Tolvane::SharedUtils::Helper::CheckMatchingSearchFilter(text, filter);
}

// Trimming takes off whitespace of any kind at both ends, then the loop drops the spaces in
// between: "  Iron Key " becomes "ironkey". A text of whitespace alone gives an empty string, not
// none, so callers must tell the two apart.
std::optional<std::string> Helper::ParseSearchString(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  std::string_view trimmed = *text;
  while (!trimmed.empty() && IsBlankSpace(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && IsBlankSpace(trimmed.back())) trimmed.remove_suffix(1);
  std::string result;
  for (char c : trimmed) {
    if (c != ' ') result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return result;
}

std::string& Helper::GetTempStringBuilder() { return GetTempStringBuilder({}); }

// Each call returns the same string, so a reference kept from an earlier call sees its text
// replaced. Copy the text out if it has to outlast the next call.
std::string& Helper::GetTempStringBuilder(std::string_view initial) {
  std::string& builder = TempStringBuilder();
  builder.assign(initial);
  return builder;
}

// Uses a square-root curve up to 1 and a straight line above it: 0.25 gives 0.5 * 80 - 80 = -40,
// and 1.1 gives about 10. The lower clamp lifts 0 to 0.0001, so the quietest result is about
// -79.2, not -80.
float Helper::LinearToDecibel(float value) {
  value = engine::Math::Clamp(value, 0.0001f, 1.2f);
  if (value > 1.0f) return (value - 1.0f) * 100.0f;
  return std::fmin(std::sqrt(value), 1.0f) * 80.0f - 80.0f;
}

// Undoes LinearToDecibel by squaring: -40 gives a root of 0.5 and so 0.25, while 10 gives 1.1.
// Above 0 dB the result stops at 1.2, reached at 20.
float Helper::DecibelToLinear(float decibels) {
  if (decibels > 0.0f) return engine::Math::Clamp(decibels / 100.0f + 1.0f, 1.0f, 1.2f);
  const float root = (decibels + 80.0f) / 80.0f;
  return std::fmin(root * root, 1.0f);
}

// The true logarithmic curve up to 1: 0.1 gives -20 and the lower clamp of 0.0001 gives -80. Above
// 1 it shares the straight line of LinearToDecibel, so 1.2 gives 20.
float Helper::LinearToDecibelLog(float value) {
  value = engine::Math::Clamp(value, 0.0001f, 1.2f);
  if (value > 1.0f) return engine::Math::Clamp((value - 1.0f) * 100.0f, 0.0f, 20.0f);
  return engine::Math::Clamp(20.0f * std::log10(value), -80.0f, 0.0f);
}

// The inverse of LinearToDecibelLog: -20 gives 0.1, and 0 gives 1, where both branches meet.
float Helper::DecibelToLinearLog(float decibels) {
  if (decibels > 0.0f) return engine::Math::Clamp(decibels / 100.0f + 1.0f, 1.0f, 1.2f);
  return engine::Math::Clamp(std::pow(10.0f, decibels / 20.0f), 0.0f, 1.0f);
}
