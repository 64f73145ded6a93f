/*
 * Answers ray, box and overlap queries against the Box2D world. Methods that take coordinates
 * check their numbers first, then fetch and sync the world through ReadyWorld, and only then build
 * a QueryFilter. The overlap helpers gather candidate fixtures from the broad phase, filter them
 * and run an exact shape test on what is left. Box2D works on fixtures while callers get
 * colliders, so results are mapped back with ShapeOf and repeats dropped. Raycast has its own
 * single walk of the broad phase, while RaycastAll gathers every hit and sorts.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose2D.h"
#include "engine/physics/Shape2D.h"

namespace engine {

using namespace physics2d;

namespace {

// One query's conditions: a layer bit mask, an inclusive depth range and whether triggers count.
// Both Accept overloads must keep the same rules, since the closest ray tests fixtures and the
// other queries test colliders.
struct QueryFilter {
  uint32_t mask;
  float minDepth;
  float maxDepth;
  bool triggers;

  // False for the default range of -Infinity to Infinity, which spares reading the depth of each
  // candidate.
  bool DepthLimited() const { return minDepth > -Physics2D::Infinity || maxDepth < Physics2D::Infinity; }
  bool Accept(const Shape2D& s) const {
    // The layer is a bit position, so it has to lie in 0..31. Layer 3 tests bit 8 of the mask.
    if ((mask & (1u << s.Object().Layer())) == 0) return false;
    if (s.IsTrigger() && !triggers) return false;
    if (DepthLimited()) {
      const float z = s.Depth();
      if (z < minDepth || z > maxDepth) return false;
    }
    return true;
  }
  // The same test from what a synced fixture carries (its collider's layer and trigger flag).
  bool Accept(const b2Fixture& f) const {
    // The collider's layer is read from the fixture's groupIndex, so this overload relies on the
    // world having been synced.
    if ((mask & (1u << f.GetFilterData().groupIndex)) == 0) return false;
    if (f.IsSensor() && !triggers) return false;
    if (DepthLimited()) {
      const float z = PhysicsWorld::ShapeOf(&f)->Depth();
      if (z < minDepth || z > maxDepth) return false;
    }
    return true;
  }
};

[[gnu::noinline, gnu::cold]] void LogQueryWithoutWorld(const char* what) {
  Log::Error(std::string("Physics2D.") + what + ": the physics world is not running");
}

// The world, synced, when the query can run at all.
PhysicsWorld* ReadyWorld(const char* what) {
  // Callers validate their arguments before coming here, so a refused argument neither logs an
  // error nor costs a sync.
  PhysicsWorld* w = PhysicsWorld::Current();
  if (w == nullptr) {
    LogQueryWithoutWorld(what);
    return nullptr;
  }
  // Transforms moved since the last sync reach Box2D here; without it the query would test old
  // placements.
  w->Sync();
  return w;
}

// Infinities pass, as they mean no limit. NaN must be refused because comparisons with it are
// false, so a NaN bound would silently let every depth through.
bool FiniteDepths(float minDepth, float maxDepth) { return !std::isnan(minDepth) && !std::isnan(maxDepth); }

// A validated ray: unit direction and a finite length, or nothing.
struct Ray {
  Vec2 origin, direction;
  float length = 0.0f;
};
// Fills `out` completely only when it returns true; after a false return its contents must not be
// used.
bool MakeRay(Vec2 origin, Vec2 direction, float distance, Ray& out) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance) || !(distance > 0.0f)) return false;
  out.direction = direction.Normalized();
  // A direction without length normalizes to the zero vector and cannot aim a ray.
  if (out.direction == Vec2()) return false;
  out.origin = origin;
  // An infinite distance becomes MaxCastDistance, which keeps the end point, origin + direction *
  // length, computable.
  out.length = std::min(distance, Physics2D::MaxCastDistance);
  return true;
}

// `distance` is in world units and `length` is that of the whole cast, so a hit at 25 on a ray of
// 100 gets fraction 0.25. A zero length gives 0 instead of a division by zero.
RayHit2D MakeHit(Shape2D& s, Vec2 point, Vec2 normal, float distance, float length) {
  RayHit2D hit;
  hit.collider = &s;
  hit.body = PhysicsWorld::SyncedBodyOf(s);  // queries run synced
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.fraction = length > 0.0f ? distance / length : 0.0f;
  return hit;
}

// Gathers the fixtures whose broad-phase boxes meet the queried box. These are only candidates:
// the boxes are larger than the shapes, so an exact test must follow.
struct Collect final : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    // Returning true keeps the query going; false would end it at the first fixture.
    return true;
  }
  // A fixture with several children, such as a chain, is reported once per child proxy. Sorting by
  // address brings the repeats together for std::unique, and also sets the order in which
  // candidates are later tried.
  void Unique() {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
};

// Colliders containing `point` (those with area), in broad-phase order, each once.
std::vector<Shape2D*> Containing(PhysicsWorld& w, Vec2 point, const QueryFilter& filter, bool firstOnly) {
  Collect query;
  b2AABB box;
  // QueryAABB takes a box, so the point is widened by 0.0001 on each side. TestPoint below still
  // decides with the exact point.
  box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
  w.B2().QueryAABB(&query, box);
  query.Unique();
  std::vector<Shape2D*> out;
  for (b2Fixture* f : query.found) {
    Shape2D* s = PhysicsWorld::ShapeOf(f);
    if (s == nullptr || !filter.Accept(*s)) continue;
    // A collider can own several fixtures; once one of them has put it in the list, the others are
    // skipped before the costlier exact test.
    if (std::find(out.begin(), out.end(), s) != out.end()) continue;
    if (!f->TestPoint(b2Vec2(point.x, point.y))) continue;
    out.push_back(s);
    // The first match in candidate order is enough here; it is not chosen by distance.
    if (firstOnly) break;
  }
  return out;
}

// Colliders overlapping `shape` placed at `xf`, each once.
std::vector<Shape2D*> Overlapping(PhysicsWorld& w, const b2Shape& shape, const b2Transform& xf,
                                  const QueryFilter& filter, bool firstOnly) {
  Collect query;
  b2AABB box;
  // Only child 0 of `shape` is used, here and in the test below, so callers must pass a
  // single-child shape such as a box or circle.
  shape.ComputeAABB(&box, xf, 0);
  w.B2().QueryAABB(&query, box);
  query.Unique();
  std::vector<Shape2D*> out;
  for (b2Fixture* f : query.found) {
    Shape2D* s = PhysicsWorld::ShapeOf(f);
    if (s == nullptr || !filter.Accept(*s)) continue;
    if (std::find(out.begin(), out.end(), s) != out.end()) continue;
    const b2Shape& other = *f->GetShape();
    bool hit = false;
    // A chain has one child per segment, and touching any of them counts, so the loop stops at the
    // first hit.
    for (int c = 0; c < other.GetChildCount() && !hit; ++c) {
      hit = PhysicsWorld::OverlapSkinless(shape, 0, xf, other, c, f->GetBody()->GetTransform());
    }
    if (!hit) continue;
    out.push_back(s);
    if (firstOnly) break;
  }
  return out;
}

std::vector<RayHit2D> CastAll(PhysicsWorld& w, const Ray& ray, const QueryFilter& filter) {
  std::vector<RayHit2D> hits;
  // Colliders holding the origin enter first at distance 0. A later boundary hit on the same
  // collider cannot be nearer, so these entries are never replaced.
  if (w.raysHitFromInside) {
    for (Shape2D* s : Containing(w, ray.origin, filter, false)) {
      hits.push_back(MakeHit(*s, ray.origin, -ray.direction, 0.0f, ray.length));
    }
  }
  struct All final : b2RayCastCallback {
    const QueryFilter* filter;
    const Ray* ray;
    std::vector<RayHit2D>* hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Shape2D* s = PhysicsWorld::ShapeOf(fixture);
      // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unclipped.
      if (s == nullptr || !filter->Accept(*s)) return -1.0f;
      const float distance = fraction * ray->length;
      auto same = std::find_if(hits->begin(), hits->end(), [s](const RayHit2D& h) { return h.collider.Get() == s; });
      if (same != hits->end()) {
        // Box2D reports fixtures in no particular order, so a collider built from several keeps
        // the nearest. Hits at 7 and then 4 leave 4; a later 9 changes nothing.
        if (distance < same->distance) *same = MakeHit(*s, {point.x, point.y}, {normal.x, normal.y}, distance, ray->length);
      } else {
        hits->push_back(MakeHit(*s, {point.x, point.y}, {normal.x, normal.y}, distance, ray->length));
      }
      // Returning 1 keeps the full ray length; returning the fraction would clip the ray and lose
      // the colliders behind this one.
      return 1.0f;
    }
  } cb;
  cb.filter = &filter;
  cb.ray = &ray;
  cb.hits = &hits;
  const Vec2 end = ray.origin + ray.direction * ray.length;
  w.B2().RayCast(&cb, b2Vec2(ray.origin.x, ray.origin.y), b2Vec2(end.x, end.y));
  // The stable sort keeps the order of discovery among hits at equal distance, including several
  // colliders that hold the origin at 0.
  std::stable_sort(hits.begin(), hits.end(), [](const RayHit2D& a, const RayHit2D& b) { return a.distance < b.distance; });
  return hits;
}

// Edges count as inside, so a point on the border still goes on to the exact test.
bool ProxyBoxHolds(const b2AABB& box, b2Vec2 p) {
  return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// One walk of the broad phase along the ray finds both the collider the ray starts inside (every
// proxy holding the origin lies on the ray, so the walk meets it) and the first one it hits.
// Built for each combination of the world's and the query's settings, so that the test run on
// every proxy the ray meets holds only the checks those settings need.
template <bool FromInside, bool LayersOnly>
struct ClosestWalk {
  const b2BroadPhase* broadPhase;
  const QueryFilter* filter;
  b2Vec2 origin;
  b2Fixture* inside = nullptr;  // the lowest such fixture, as the point query would order them
  b2Fixture* hit = nullptr;
  b2Vec2 normal;
  float fraction = 1.0f;
  bool hitAtStart = false;
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    // The broad phase stores a fixture proxy as user data; its childIndex names the part of the
    // shape this box stands for.
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* fixture = proxy->fixture;
    if constexpr (LayersOnly) {
      // Returning the current maxFraction leaves the ray as long as it was, so a rejected fixture
      // hides nothing behind it.
      if ((filter->mask & (1u << fixture->GetFilterData().groupIndex)) == 0) return input.maxFraction;
    } else if (!filter->Accept(*fixture)) {
      return input.maxFraction;
    }
    // std::less gives pointers a total order. Keeping the lowest address picks the fixture that
    // comes first in the sorted list Containing uses, whatever order the walk meets them in.
    if constexpr (FromInside) {
      // A fixture holds the origin only when its proxy's box does, which rules out most at once.
      if ((inside == nullptr || std::less<b2Fixture*>()(fixture, inside)) &&
          ProxyBoxHolds(broadPhase->GetFatAABB(proxyId), origin) && fixture->TestPoint(origin)) {
        inside = fixture;
      }
      if (hitAtStart) return input.maxFraction;  // only what holds the origin is still looked for
    }
    b2RayCastOutput output;
    if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
    hit = fixture;
    fraction = output.fraction;
    normal = output.normal;
    if constexpr (FromInside) {
      // A fraction of 0 would end the walk before the colliders holding the origin are met.
      if (fraction == 0.0f) {
        hitAtStart = true;
        return input.maxFraction;
      }
    }
    // Shortens the walk to this hit. After a hit at 0.6, a shape at 0.8 is no longer reported,
    // while one at 0.3 replaces it, so the last stored hit is the closest.
    return fraction;
  }
};

template <bool FromInside, bool LayersOnly>
RayHit2D WalkClosest(const b2BroadPhase& broadPhase, const Ray& ray, const QueryFilter& filter) {
  ClosestWalk<FromInside, LayersOnly> walk;
  walk.broadPhase = &broadPhase;
  walk.filter = &filter;
  walk.origin.Set(ray.origin.x, ray.origin.y);
  const Vec2 end = ray.origin + ray.direction * ray.length;
  b2RayCastInput input;
  input.p1 = walk.origin;
  input.p2.Set(end.x, end.y);
  input.maxFraction = 1.0f;
  broadPhase.RayCast(&walk, input);
  // A collider holding the origin wins over any boundary hit, since its distance is 0.
  if (walk.inside != nullptr) {
    return MakeHit(*PhysicsWorld::ShapeOf(walk.inside), ray.origin, -ray.direction, 0.0f, ray.length);
  }
  if (walk.hit == nullptr) return {};
  // The fraction runs along the whole segment, so on a ray from x = 0 to x = 10 a fraction of 0.3
  // gives x = 3.
  const b2Vec2 point = (1.0f - walk.fraction) * input.p1 + walk.fraction * input.p2;
  return MakeHit(*PhysicsWorld::ShapeOf(walk.hit), {point.x, point.y}, {walk.normal.x, walk.normal.y},
                 walk.fraction * ray.length, ray.length);
}

RayHit2D CastClosest(PhysicsWorld& w, const Ray& ray, const QueryFilter& filter) {
  const b2BroadPhase& broadPhase = w.B2().GetContactManager().m_broadPhase;
  // With triggers accepted and no depth limit, the layer test is the only one that can reject, so
  // the walk may leave out the others.
  const bool layersOnly = filter.triggers && !filter.DepthLimited();
  if (w.raysHitFromInside) {
    return layersOnly ? WalkClosest<true, true>(broadPhase, ray, filter) : WalkClosest<true, false>(broadPhase, ray, filter);
  }
  return layersOnly ? WalkClosest<false, true>(broadPhase, ray, filter) : WalkClosest<false, false>(broadPhase, ray, filter);
}

// `size` holds full widths while SetAsBox takes halves: 2 by 1 becomes 1 and 0.5. The radius is
// cleared so that Box2D's polygon skin does not enlarge the box. NaN and sizes of zero or less are
// refused.
bool MakeBox(Vec2 size, b2PolygonShape& box) {
  if (!IsFinite(size) || !(size.x > 0.0f) || !(size.y > 0.0f)) return false;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  box.m_radius = 0.0f;
  return true;
}

}  // namespace

RayHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, float minDepth,
                            float maxDepth) {
  Ray ray;
  if (!MakeRay(origin, direction, distance, ray) || !FiniteDepths(minDepth, maxDepth)) return {};
  PhysicsWorld* w = ReadyWorld("Raycast");
  if (w == nullptr) return {};
  return CastClosest(*w, ray, {layerMask, minDepth, maxDepth, w->queriesSeeTriggers});
}

std::vector<RayHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                            float minDepth, float maxDepth) {
  Ray ray;
  if (!MakeRay(origin, direction, distance, ray) || !FiniteDepths(minDepth, maxDepth)) return {};
  PhysicsWorld* w = ReadyWorld("RaycastAll");
  if (w == nullptr) return {};
  return CastAll(*w, ray, {layerMask, minDepth, maxDepth, w->queriesSeeTriggers});
}

int Physics2D::RaycastInto(Vec2 origin, Vec2 direction, std::span<RayHit2D> results, float distance,
                           uint32_t layerMask, float minDepth, float maxDepth) {
  // The list is already sorted, so cutting it keeps the nearest hits: five hits and room for three
  // write three. Entries past the returned count are left untouched.
  const std::vector<RayHit2D> all = RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth);
  const size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  return int(n);
}

RayHit2D Physics2D::Linecast(Vec2 start, Vec2 end, uint32_t layerMask, float minDepth, float maxDepth) {
  if (!IsFinite(start) || !IsFinite(end)) return {};
  const Vec2 d = end - start;
  // Equal end points give a zero direction, which MakeRay refuses, so the result is the empty hit.
  return Raycast(start, d, d.Magnitude(), layerMask, minDepth, maxDepth);
}

RayHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                            uint32_t layerMask, float minDepth, float maxDepth) {
  Ray ray;
  b2PolygonShape box;
  if (!MakeRay(origin, direction, distance, ray) || !MakeBox(size, box) || !std::isfinite(angle) ||
      !FiniteDepths(minDepth, maxDepth)) {
    return {};
  }
  PhysicsWorld* w = ReadyWorld("BoxCast");
  if (w == nullptr) return {};
  const QueryFilter filter{layerMask, minDepth, maxDepth, w->queriesSeeTriggers};
  const b2Transform start(b2Vec2(origin.x, origin.y), b2Rot(angle * DegToRad));
  // The starting overlap is settled before the sweep, so the loop below deals with colliders the
  // box has yet to reach.
  auto inside = Overlapping(*w, box, start, filter, true);
  if (!inside.empty()) return MakeHit(*inside.front(), origin, -ray.direction, 0.0f, ray.length);

  const b2Vec2 translation(ray.direction.x * ray.length, ray.direction.y * ray.length);
  b2AABB a, b;
  box.ComputeAABB(&a, start, 0);
  box.ComputeAABB(&b, b2Transform(start.p + translation, start.q), 0);
  // The box moves without turning, so the union of its first and last bounds covers the entire
  // path.
  b2AABB swept;
  swept.Combine(a, b);
  Collect query;
  w->B2().QueryAABB(&query, swept);
  query.Unique();

  RayHit2D best;
  // Any accepted lambda is at most 1, so starting at 2 lets the first hit in, even one at the very
  // end of the sweep.
  float bestLambda = 2.0f;
  for (b2Fixture* f : query.found) {
    Shape2D* s = PhysicsWorld::ShapeOf(f);
    if (s == nullptr || !filter.Accept(*s)) continue;
    const b2Shape& shape = *f->GetShape();
    for (int c = 0; c < shape.GetChildCount(); ++c) {
      b2PolygonShape poly;
      b2EdgeShape edge;
      const b2Shape* authored = &shape;
      // Polygons and edges are copied so their skin radius can be cleared for the cast without
      // altering the live fixture. The copies must outlive the cast, as the proxy points into
      // them.
      if (shape.GetType() == b2Shape::e_polygon) {
        poly = static_cast<const b2PolygonShape&>(shape);
        poly.m_radius = 0.0f;
        authored = &poly;
      } else if (shape.GetType() == b2Shape::e_edge) {
        edge = static_cast<const b2EdgeShape&>(shape);
        edge.m_radius = 0.0f;
        authored = &edge;
      }
      b2ShapeCastInput input;
      input.proxyA.Set(authored, c);
      input.proxyB.Set(&box, 0);
      input.transformA = f->GetBody()->GetTransform();
      input.transformB = start;
      input.translationB = translation;
      b2ShapeCastOutput output;
      if (!b2ShapeCast(&output, &input)) continue;
      // Lambda is the share of the translation travelled before contact: 0.25 of a 40 unit sweep
      // is a distance of 10. On a tie the earlier candidate stays.
      if (output.lambda < 0.0f || output.lambda > 1.0f || output.lambda >= bestLambda) continue;
      bestLambda = output.lambda;
      best = MakeHit(*s, {output.point.x, output.point.y}, {output.normal.x, output.normal.y},
                     output.lambda * ray.length, ray.length);
    }
  }
  return best;
}

Shape2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask, float minDepth, float maxDepth) {
  if (!IsFinite(point) || !std::isfinite(radius) || !(radius > 0.0f) || !FiniteDepths(minDepth, maxDepth)) {
    return nullptr;
  }
  PhysicsWorld* w = ReadyWorld("OverlapCircle");
  if (w == nullptr) return nullptr;
  b2CircleShape circle;
  circle.m_radius = radius;
  // A circle looks the same at any angle, so the rotation is simply zero.
  const b2Transform xf(b2Vec2(point.x, point.y), b2Rot(0.0f));
  auto found = Overlapping(*w, circle, xf, {layerMask, minDepth, maxDepth, w->queriesSeeTriggers}, true);
  return found.empty() ? nullptr : found.front();
}

Shape2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask, float minDepth,
                               float maxDepth) {
  b2PolygonShape box;
  if (!IsFinite(point) || !MakeBox(size, box) || !std::isfinite(angle) || !FiniteDepths(minDepth, maxDepth)) {
    return nullptr;
  }
  PhysicsWorld* w = ReadyWorld("OverlapBox");
  if (w == nullptr) return nullptr;
  const b2Transform xf(b2Vec2(point.x, point.y), b2Rot(angle * DegToRad));
  auto found = Overlapping(*w, box, xf, {layerMask, minDepth, maxDepth, w->queriesSeeTriggers}, true);
  return found.empty() ? nullptr : found.front();
}

Shape2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask, float minDepth, float maxDepth) {
  if (!IsFinite(point) || !FiniteDepths(minDepth, maxDepth)) return nullptr;
  PhysicsWorld* w = ReadyWorld("OverlapPoint");
  if (w == nullptr) return nullptr;
  auto found = Containing(*w, point, {layerMask, minDepth, maxDepth, w->queriesSeeTriggers}, true);
  return found.empty() ? nullptr : found.front();
}

int Physics2D::OverlapCollider(const Shape2D& collider, const ContactFilter2D& filter, std::span<Shape2D*> results) {
  PhysicsWorld* w = ReadyWorld("OverlapCollider");
  if (w == nullptr || results.empty()) return 0;
  // ContactFilter2D has no depth range, and its own useTriggers is used in place of the world's
  // setting.
  const QueryFilter accept{filter.layerMask, -Infinity, Infinity, filter.useTriggers};
  size_t count = 0;
  for (b2Fixture* f : w->FixturesOf(collider)) {
    b2Body* body = f->GetBody();
    if (!body->IsEnabled()) continue;
    const b2Shape& shape = *f->GetShape();
    // The capacity test here also ends the work of later fixtures once `results` is full.
    for (int c = 0; c < shape.GetChildCount() && count < results.size(); ++c) {
      Collect query;
      b2AABB box;
      shape.ComputeAABB(&box, body->GetTransform(), c);
      w->B2().QueryAABB(&query, box);
      query.Unique();
      for (b2Fixture* g : query.found) {
        Shape2D* s = PhysicsWorld::ShapeOf(g);
        // Other fixtures of the collider and everything on its body are skipped, since parts of
        // one body would otherwise report each other.
        if (s == nullptr || s == &collider || g->GetBody() == body || !accept.Accept(*s)) continue;
        // Only the first `count` entries were written by this call; whatever the caller left
        // beyond them must not count as a repeat.
        if (std::find(results.begin(), results.begin() + long(count), s) != results.begin() + long(count)) continue;
        const b2Shape& other = *g->GetShape();
        bool hit = false;
        for (int k = 0; k < other.GetChildCount() && !hit; ++k) {
          hit = PhysicsWorld::OverlapSkinless(shape, c, body->GetTransform(), other, k, g->GetBody()->GetTransform());
        }
        if (!hit) continue;
        results[count++] = s;
        if (count == results.size()) break;
      }
    }
  }
  return int(count);
}

}  // namespace engine
