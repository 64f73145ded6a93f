#pragma once

// Module-only helpers: 2D placements read from transforms and the affine maps between spaces.

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"

namespace engine::physics2d {

constexpr float DegToRad = 0.017453292519943295f;
constexpr float RadToDeg = 57.29577951308232f;

// Local-to-target map: p' = M p + t, with M = [a b; c d].
struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  Vec2 t;

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y}; }
  // The largest stretch of a unit length, for circle radii under scale.
  float RadiusScale() const {
    const float sx = std::sqrt(a * a + c * c);
    const float sy = std::sqrt(b * b + d * d);
    return sx > sy ? sx : sy;
  }
  bool Mirrors() const { return a * d - b * c < 0.0f; }
};

struct Pose2D {
  Vec2 position;
  float angle = 0.0f;  // radians
  Vec2 scale{1.0f, 1.0f};
  float z = 0.0f;
};

inline Pose2D PoseOf(const Transform& t) {
  Pose2D p;
  const Vec3 pos = t.Position();
  p.position = {pos.x, pos.y};
  p.z = pos.z;
  const Vec3 right = t.Rotation() * Vec3(1.0f, 0.0f, 0.0f);
  p.angle = std::atan2(right.y, right.x);
  const Vec3 s = t.WorldScale();
  p.scale = {s.x, s.y};
  return p;
}

// Object-local to world: rotation after scale.
inline Affine2 WorldAffine(const Pose2D& p) {
  const float cs = std::cos(p.angle), sn = std::sin(p.angle);
  Affine2 m;
  m.a = cs * p.scale.x;
  m.b = -sn * p.scale.y;
  m.c = sn * p.scale.x;
  m.d = cs * p.scale.y;
  m.t = p.position;
  return m;
}

// World to the frame of a body at `position` turned by `angle` (no scale).
inline Affine2 InverseRigid(Vec2 position, float angle) {
  const float cs = std::cos(angle), sn = std::sin(angle);
  Affine2 m;
  m.a = cs;
  m.b = sn;
  m.c = -sn;
  m.d = cs;
  m.t = {-(cs * position.x + sn * position.y), -(-sn * position.x + cs * position.y)};
  return m;
}

inline Affine2 Compose(const Affine2& outer, const Affine2& inner) {
  Affine2 m;
  m.a = outer.a * inner.a + outer.b * inner.c;
  m.b = outer.a * inner.b + outer.b * inner.d;
  m.c = outer.c * inner.a + outer.d * inner.c;
  m.d = outer.c * inner.b + outer.d * inner.d;
  m.t = outer.Apply(inner.t);
  return m;
}

inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace engine::physics2d
