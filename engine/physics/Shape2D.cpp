/*
 * Keeps a collider registered with the current PhysicsWorld and tells that world when its shape,
 * kind or place in the hierarchy changes. A registryIndex_ of zero or more marks a shape the world
 * holds, and change notices are sent only then. Setters store the value and call ShapeChanged(),
 * which leaves the rebuilding to the world. Bounds() needs no world: it builds the geometry afresh
 * from the authored values and the object's transform.
 */
#include "engine/physics/Shape2D.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Polygon2D.h"
#include "engine/physics/Pose2D.h"

namespace engine {

using namespace physics2d;

Shape2D::~Shape2D() {
  // Destroyed without a disable (engine teardown): leave the world holding nothing.
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && registryIndex_ >= 0) w->RemoveShape(*this);
}

void Shape2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddShape(*this);
}

void Shape2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveShape(*this);
}

// The nearest Body2D may be a different one under the new parent, so the attachment has to be
// worked out again.
void Shape2D::OnParentChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && registryIndex_ >= 0) w->MarkTopologyDirty(*this);
}

bool Shape2D::Finite(Vec2 v, const char* what) const {
  if (IsFinite(v)) return true;
  Log::Error(std::string(TypeName()) + ": refused a non-finite " + what + " on '" + Object().name + "'", &Object());
  return false;
}

bool Shape2D::Finite(float v, const char* what) const { return Finite(Vec2(v, 0.0f), what); }

void Shape2D::ShapeChanged() {
  // Set outside the world too, so a change made while unregistered is still recorded.
  shapeDirty_ = true;
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && registryIndex_ >= 0) w->MarkShapeDirty(*this);
}

void Shape2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  // The pair changes kind: what touched as a trigger ends, and begins again as a contact.
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && registryIndex_ >= 0) w->EndPairsOf(*this);
  // Flipped only after the pairs have ended, so EndPairsOf still sees the old kind.
  isTrigger_ = trigger;
  ShapeChanged();
}

void Shape2D::SetOffset(Vec2 offset) {
  if (!Finite(offset, "offset")) return;
  offset_ = offset;
  ShapeChanged();
}

void Shape2D::SetMaterial(Material2D material) {
  if (!Finite(Vec2(material.friction, material.bounciness), "material")) return;
  material_ = material;
  ShapeChanged();
}

Body2D* Shape2D::AttachedBody() const {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (w == nullptr || registryIndex_ < 0) return nullptr;
  // A parent change only marks the topology dirty; without this sync attached_ could still name
  // the previous body.
  w->SyncTopology();
  return attached_;
}

float Shape2D::Depth() const { return Transform().Position().z; }

engine::Bounds Shape2D::Bounds() const {
  const Pose2D pose = PoseOf(Transform());
  const Affine2 map = WorldAffine(pose);
  Geometry g;
  BuildGeometry(g);
  bool any = false;
  Vec2 lo, hi;
  auto add = [&](Vec2 p) {
    if (!IsFinite(p)) return;
    if (!any) {
      // The first point seeds both corners; growing from (0, 0) would pull the origin into the
      // box.
      lo = hi = p;
      any = true;
    } else {
      lo = Vec2::Min(lo, p);
      hi = Vec2::Max(hi, p);
    }
  };
  for (const auto& poly : g.polygons) {
    // Shapes with no area have no bounds of their own.
    if (std::abs(SignedArea(ConvexHull(poly, 1e-6f))) <= 0.0f) continue;
    for (Vec2 p : poly) add(map.Apply(p));
  }
  for (const auto& c : g.circles) {
    // Written as a negated test so that a NaN radius is skipped too.
    if (!(c.radius > 0.0f)) continue;
    const Vec2 centre = map.Apply(c.center);
    // With the centre mapped to (5, 1), radius 2 and scale 1.5, r is 3 and the box runs from (2,
    // -2) to (8, 4).
    const float r = c.radius * map.RadiusScale();
    add(centre - Vec2(r, r));
    add(centre + Vec2(r, r));
  }
  for (const auto& chain : g.chains) {
    if (chain.points.size() < 2) continue;
    for (Vec2 p : chain.points) add(map.Apply(p));
  }
  if (!any) {
    // Nothing with extent: a point at the shape's centre.
    lo = hi = map.Apply(offset_);
  }
  engine::Bounds b;
  b.SetMinMax(Vec3(lo.x, lo.y, pose.z), Vec3(hi.x, hi.y, pose.z));
  return b;
}

}  // namespace engine
