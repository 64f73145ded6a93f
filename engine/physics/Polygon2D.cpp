/*
 * Turns raw point lists into convex polygons, using one signed-area test, Cross, for every turn
 * and containment decision. A hull is made by welding, sorting and sweeping the points. A
 * decomposition cleans the path, orients it counter-clockwise, cuts it into triangles and then
 * joins neighbours back into larger pieces. Nothing is kept between calls.
 */
#include "engine/physics/Polygon2D.h"

#include <algorithm>
#include <cmath>

namespace engine::physics2d {

namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn. (0,0), (1,0), (0,1) gives
// 1; swapping the last two gives -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Needs a, b, c counter-clockwise. Points on the border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Expects counter-clockwise order. The small negative tolerance lets nearly straight corners pass
// despite rounding.
bool IsConvex(const std::vector<Vec2>& poly) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    if (Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < -1e-7f) return false;
  }
  return true;
}

// Merges two counter-clockwise polygons that share the edge a->b of `p` (b->a in `q`).
std::vector<Vec2> MergeAlong(const std::vector<Vec2>& p, size_t i, const std::vector<Vec2>& q, size_t j) {
  // p: ... p[i]=a, p[i+1]=b ...; q: ... q[j]=b, q[j+1]=a ...
  std::vector<Vec2> out;
  const size_t np = p.size(), nq = q.size();
  for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);  // from b round to a
  // Both shared corners must appear once: two triangles give 3 + 3 - 2 = 4 points.
  out.pop_back();                                                        // drop a (q adds it)
  for (size_t k = 0; k + 1 < nq; ++k) out.push_back(q[(j + 1 + k) % nq]);  // from a round to before b
  return out;
}

}  // namespace

float SignedArea(const std::vector<Vec2>& points) {
  float area = 0.0f;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

std::vector<Vec2> ConvexHull(const std::vector<Vec2>& input, float weld) {
  std::vector<Vec2> pts;
  for (Vec2 p : input) {
    if (!Finite(p)) continue;
    const bool close = std::any_of(pts.begin(), pts.end(),
                                   [&](Vec2 q) { return (p - q).SqrMagnitude() < weld * weld; });
    if (!close) pts.push_back(p);
  }
  if (pts.size() < 3) return pts;
  // The sweeps below need the points in left-to-right order, with ties broken by y.
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::vector<Vec2> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  // Upper chain, walked right to left. The floor t stops it from popping points of the finished
  // lower chain.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
    hull[k++] = pts[i - 1];
  }
  // The upper sweep ends on the starting point again, so the last entry is a duplicate.
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& path) {
  std::vector<Vec2> poly;
  for (Vec2 p : path) {
    if (!Finite(p)) continue;
    if (!poly.empty() && (p - poly.back()).SqrMagnitude() < 1e-10f) continue;
    poly.push_back(p);
  }
  while (poly.size() > 1 && (poly.front() - poly.back()).SqrMagnitude() < 1e-10f) poly.pop_back();
  if (poly.size() < 3) return {};
  // The ear test reads a positive turn as a convex corner, which holds only for counter-clockwise
  // order.
  if (SignedArea(poly) < 0.0f) std::reverse(poly.begin(), poly.end());
  if (IsConvex(poly)) return {poly};

  // Ear clipping into triangles.
  std::vector<std::vector<Vec2>> triangles;
  std::vector<Vec2> rest = poly;
  size_t guard = 0;
  // A pass removes one point or leaves the loop.
  while (rest.size() > 3 && guard++ < 4 * poly.size() * poly.size()) {
    const size_t n = rest.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      const Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
      const float turn = Cross(a, b, c);
      if (turn < 0.0f) continue;  // reflex corner
      if (turn == 0.0f) {         // collinear: drop the middle point
        rest.erase(rest.begin() + long(i));
        clipped = true;
        break;
      }
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        const Vec2 p = rest[k];
        // Compared by value: a path touching itself repeats a corner's position, and the inclusive
        // triangle test would then block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      rest.erase(rest.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-crossing path: keep what was cut
  }
  // After an abandoned cut more than three points remain, and they are left out.
  if (rest.size() == 3 && Cross(rest[0], rest[1], rest[2]) > 0.0f) triangles.push_back(rest);

  // Merge neighbours while the union stays convex and small enough for the simulation.
  std::vector<std::vector<Vec2>> pieces = std::move(triangles);
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < pieces.size() && !merged; ++p) {
      for (size_t q = p + 1; q < pieces.size() && !merged; ++q) {
        const auto& P = pieces[p];
        const auto& Q = pieces[q];
        // The union loses two duplicate corners: 4 + 6 points make 8 and may merge, 5 + 6 make 9
        // and may not.
        if (P.size() + Q.size() - 2 > 8) continue;
        for (size_t i = 0; i < P.size() && !merged; ++i) {
          const Vec2 a = P[i], b = P[(i + 1) % P.size()];
          for (size_t j = 0; j < Q.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears reversed in the other.
            // Exact comparison works because the corners are copies of the same path points.
            if (Q[j] == b && Q[(j + 1) % Q.size()] == a) {
              std::vector<Vec2> m = MergeAlong(P, i, Q, j);
              if (IsConvex(m)) {
                pieces[p] = std::move(m);
                pieces.erase(pieces.begin() + long(q));
                // Ends all the scans, since the erase shifted the pieces; the outer loop starts
                // over with the new list.
                merged = true;
              }
              break;
            }
          }
        }
      }
    }
  }
  return pieces;
}

}  // namespace engine::physics2d
