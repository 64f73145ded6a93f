#pragma once

#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Vec2.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {
class Action;
class Shape2D;
}  // namespace engine

// The terrain-side probe of the collision-side checks (and of the world's collision reporters):
// three short rays out of each side of a collider's world bounds.
namespace contacts {

// Sides in probing order; also the index of each side's results.
enum class Side : int { Top = 0, Right = 1, Bottom = 2, Left = 3 };

inline constexpr float SideRayLength = 0.08f;

using SideOrigins = std::array<engine::Vec2, 3>;

// The three origins of every side, in the order their rays are cast: top from left to right,
// right from top to bottom, bottom from right to left, left from bottom to top.
std::array<SideOrigins, 4> SideRayOrigins(const engine::Bounds& bounds);
engine::Vec2 SideDirection(Side side);

// What one ray looks at: the colliders along it, so that an ignored trigger does not hide a
// solid one behind it (the side checks), or only its nearest, so that an ignored trigger there
// makes the ray a miss (the world's collision reporters).
enum class RayHits : int { All = 0, Nearest = 1 };

// Casts the side's rays in order, each SideRayLength long against `layer` alone, and stops at
// the first one that hits a collider that counts (with `ignoreTriggers` only a solid one); the
// rays after it are not cast. A layer outside 0..31 hits nothing.
bool ProbeSide(const SideOrigins& origins, Side side, int layer, bool ignoreTriggers, RayHits looks);

// The outputs of a side check, indexed by Side.
struct SideOutputs {
  std::array<engine::BoolParam*, 4> hit;
  std::array<const engine::EventRef*, 4> event;
};

// Probes the sides marked in `probe`, in the order top, right, bottom, left, from the
// collider's bounds as they are now: each side's bool is set false, then true with its event
// sent when a ray of it hits.
void ProbeSides(engine::Action& action, const engine::Shape2D& collider, const std::array<bool, 4>& probe, int layer,
                bool ignoreTriggers, const SideOutputs& outputs);

}  // namespace contacts
