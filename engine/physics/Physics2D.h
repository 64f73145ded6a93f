#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/RayHit2D.h"

namespace engine {

class Shape2D;

// What OverlapCollider considers: triggers only when asked, colliders on the mask's layers.
struct ContactFilter2D {
  bool useTriggers = false;
  uint32_t layerMask = 0xFFFFFFFFu;
};

// World settings and queries of the 2D simulation. Valid between Engine::Init and
// Engine::Shutdown; outside that, setters are ignored and queries find nothing (both log an
// error). Settings start fresh with each Init.
//
// Queries see colliders on the layers of `layerMask` whose depth (object world z) lies in
// [minDepth, maxDepth]; trigger colliders are included while QueriesSeeTriggers() (callers
// filter them). Objects moved through their transforms are synced before every query.
// Directions need not be unit length; a zero direction, a zero or negative distance or a
// non-finite argument finds nothing.
class Physics2D {
 public:
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  // Every layer but 2, the layer that rays ignore by convention.
  static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // Rays longer than this are cut to it.
  static constexpr float MaxCastDistance = 100000.0f;

  static Vec2 Gravity();
  static void SetGravity(Vec2 gravity);

  // The 32 x 32 layer table: pairs of layers that never touch. Layers outside 0..31 are
  // refused with an error (and read as not ignored).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Per collider pair, on top of the layer table.
  static void IgnoreCollision(Shape2D& a, Shape2D& b, bool ignore = true);
  static bool GetIgnoreCollision(const Shape2D& a, const Shape2D& b);

  // Layer names from project data. An unknown name reads -1; an unnamed layer reads "".
  static void SetLayerName(int layer, std::string_view name);
  static std::string LayerName(int layer);
  static int LayerFromName(std::string_view name);

  // On: a ray that starts inside a collider hits it at distance 0, point = origin, normal =
  // -direction.
  static bool RaysHitFromInside();
  static void SetRaysHitFromInside(bool on);
  static bool QueriesSeeTriggers();
  static void SetQueriesSeeTriggers(bool on);

  // Pushes every transform moved by code to the simulation now (queries and steps do this
  // themselves).
  static void SyncTransforms();

  // The closest hit, or the empty hit.
  static RayHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                          uint32_t layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                          float maxDepth = Infinity);
  // Every collider hit (once each, at its nearest point), nearest first.
  static std::vector<RayHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Infinity,
                                          uint32_t layerMask = DefaultRaycastLayers,
                                          float minDepth = -Infinity, float maxDepth = Infinity);
  // The nearest results.size() hits into `results`; returns how many were written.
  static int RaycastInto(Vec2 origin, Vec2 direction, std::span<RayHit2D> results, float distance = Infinity,
                         uint32_t layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                         float maxDepth = Infinity);
  // The closest hit on the segment from `start` to `end`.
  static RayHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask = DefaultRaycastLayers,
                           float minDepth = -Infinity, float maxDepth = Infinity);
  // Sweeps a box of `size` turned by `angle` degrees from `origin` along `direction`. A box
  // that starts overlapping a collider hits it at distance 0, point = origin, normal =
  // -direction.
  static RayHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = Infinity,
                          uint32_t layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                          float maxDepth = Infinity);

  // The first collider found overlapping the area, or null.
  static Shape2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = DefaultRaycastLayers,
                                float minDepth = -Infinity, float maxDepth = Infinity);
  static Shape2D* OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask = DefaultRaycastLayers,
                             float minDepth = -Infinity, float maxDepth = Infinity);
  static Shape2D* OverlapPoint(Vec2 point, uint32_t layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                               float maxDepth = Infinity);
  // The colliders overlapping `collider` (not itself nor colliders of its body), up to
  // results.size(); returns how many were written. Nothing for a collider not simulating.
  static int OverlapCollider(const Shape2D& collider, const ContactFilter2D& filter, std::span<Shape2D*> results);
};

}  // namespace engine
