#pragma once

#include "engine/core/Vec3.h"

namespace engine {

// An axis-aligned box: centre and half-size (extents). Extents are expected to be >= 0.
struct Bounds {
  Vec3 center;
  Vec3 extents;

  constexpr Bounds() = default;
  // `size` is the full size; extents are half of it.
  constexpr Bounds(Vec3 centerValue, Vec3 size) : center(centerValue), extents(size * 0.5f) {}

  static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
  }

  constexpr Vec3 Min() const { return center - extents; }
  constexpr Vec3 Max() const { return center + extents; }
  constexpr Vec3 Size() const { return extents * 2.0f; }
  constexpr void SetSize(Vec3 size) { extents = size * 0.5f; }
  constexpr void SetMinMax(Vec3 min, Vec3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // Grows the box just enough to hold `point` (or `other`).
  constexpr void Encapsulate(Vec3 point) { SetMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point)); }
  constexpr void Encapsulate(const Bounds& other) {
    SetMinMax(Vec3::Min(Min(), other.Min()), Vec3::Max(Max(), other.Max()));
  }
  // Grows the full size by `amount` on every axis.
  constexpr void Expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }

  // Faces count as inside.
  constexpr bool Contains(Vec3 p) const {
    const Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Boxes that touch on a face intersect.
  constexpr bool Intersects(const Bounds& o) const {
    const Vec3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
  friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
