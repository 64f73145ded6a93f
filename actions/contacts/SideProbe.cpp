/*
 * Turns a collider's world box into three ray origins per side and casts short rays outward from
 * them against one layer. ProbeSides computes the origins once, runs ProbeSide for each requested
 * side and writes the answers through the caller's output pointers. ProbeSide takes its direction
 * from SideDirection and ends at the first hit that counts.
 */
#include "actions/contacts/SideProbe.h"

#include <iterator>
#include <span>

#include "engine/fsm/Action.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RayHit2D.h"
#include "engine/physics/Shape2D.h"

namespace contacts {

// The rows follow the numeric order of Side, because ProbeSides uses one index for origins,
// direction and outputs. For a box from (0, 0) to (2, 4) the right side gets (2, 4), (2, 2) and
// (2, 0).
std::array<SideOrigins, 4> SideRayOrigins(const engine::Bounds& bounds) {
  const engine::Vec3 lo = bounds.Min();
  const engine::Vec3 hi = bounds.Max();
  const engine::Vec3 mid = bounds.center;
  return {{
      {engine::Vec2(lo.x, hi.y), engine::Vec2(mid.x, hi.y), engine::Vec2(hi.x, hi.y)},
      {engine::Vec2(hi.x, hi.y), engine::Vec2(hi.x, mid.y), engine::Vec2(hi.x, lo.y)},
      {engine::Vec2(hi.x, lo.y), engine::Vec2(mid.x, lo.y), engine::Vec2(lo.x, lo.y)},
      {engine::Vec2(lo.x, lo.y), engine::Vec2(lo.x, mid.y), engine::Vec2(lo.x, hi.y)},
  }};
}

engine::Vec2 SideDirection(Side side) {
  switch (side) {
    case Side::Top: return engine::Vec2(0, 1);
    case Side::Right: return engine::Vec2(1, 0);
    case Side::Bottom: return engine::Vec2(0, -1);
    case Side::Left: return engine::Vec2(-1, 0);
  }
  return engine::Vec2();
}

bool ProbeSide(const SideOrigins& origins, Side side, int layer, bool ignoreTriggers, RayHits looks) {
  // Must precede the shift, since shifting a 32-bit value by a negative count or by 32 or more is
  // undefined.
  if (layer < 0 || layer > 31) return false;
  const uint32_t mask = 1u << layer;
  const engine::Vec2 direction = SideDirection(side);
  engine::RayHit2D hits[4];
  // The span's length limits how many hits a cast may report: four per ray with All, one with
  // Nearest.
  const std::span<engine::RayHit2D> seen(hits, looks == RayHits::All ? std::size(hits) : 1);
  for (const engine::Vec2& origin : origins) {
    const int count = engine::Physics2D::RaycastInto(origin, direction, seen, SideRayLength, mask);
    for (int i = 0; i < count; ++i) {
      const engine::Shape2D* collider = hits[i].collider.Get();
      if (collider == nullptr) continue;
      if (ignoreTriggers && collider->IsTrigger()) continue;
      return true;
    }
  }
  return false;
}

void ProbeSides(engine::Action& action, const engine::Shape2D& collider, const std::array<bool, 4>& probe, int layer,
                bool ignoreTriggers, const SideOutputs& outputs) {
  const std::array<SideOrigins, 4> origins = SideRayOrigins(collider.Bounds());
  for (int i = 0; i < 4; ++i) {
    // A side that is not requested keeps its old bool and sends nothing, and its output pointers
    // are not read.
    if (!probe[size_t(i)]) continue;
    engine::BoolParam& hit = *outputs.hit[size_t(i)];
    hit.SetValue(false);
    // A trigger nearer than a solid collider must not hide it from a side check.
    if (!ProbeSide(origins[size_t(i)], Side(i), layer, ignoreTriggers, RayHits::All)) continue;
    // Set before the event goes out, so whatever the event sets off already reads true.
    hit.SetValue(true);
    action.SendEvent(*outputs.event[size_t(i)]);
  }
}

}  // namespace contacts
