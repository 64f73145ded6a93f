#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double DegToRad = 3.14159265358979323846 / 180.0;

// Wraps degrees into [0, 360); a tiny negative angle must not round up to 360 in float.
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  float result = static_cast<float>(wrapped);
  if (result >= 360.0f) result = 0.0f;
  return result;
}

}  // namespace

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const double hx = xDegrees * DegToRad * 0.5;
  const double hy = yDegrees * DegToRad * 0.5;
  const double hz = zDegrees * DegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz expanded in double so round trips stay tight.
  const double qx = cy * sx * cz + sy * cx * sz;
  const double qy = sy * cx * cz - cy * sx * sz;
  const double qz = cy * cx * sz - sy * sx * cz;
  const double qw = cy * cx * cz + sy * sx * sz;
  return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
  if (length <= 1e-5) return Identity();
  const double half = degrees * DegToRad * 0.5;
  const double s = std::sin(half) / length;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
          static_cast<float>(std::cos(half))};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.Normalized();
  const Vec3 b = to.Normalized();
  if (a == Vec3() || b == Vec3()) return Identity();
  const float d = Vec3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: any axis at right angles will do; prefer one built from X.
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vec3 c = Vec3::Cross(a, b);
  return Quat(c.x, c.y, c.z, 1.0f + d).Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Treat nearly equal rotations as equal, or acos amplifies float noise into a visible angle.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return static_cast<float>(std::acos(static_cast<double>(d)) * 2.0 / DegToRad);
}

Quat Quat::Inverse(Quat q) {
  const float n = Dot(q, q);
  if (n <= 0.0f || !std::isfinite(n)) return Identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Quat::Normalized() const {
  const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (n < 1e-30 || !std::isfinite(n)) return Identity();
  return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
          static_cast<float>(w / n)};
}

Vec3 Quat::EulerAngles() const {
  // Rotation matrix rows of R = Ry * Rx * Rz, in double:
  //   m12 = -sin(ex), m02 = sin(ey)cos(ex), m22 = cos(ey)cos(ex), m10 = cos(ex)sin(ez), m11 = cos(ex)cos(ez).
  const Quat q = Normalized();
  const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double sinX = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  if (std::fabs(sinX) < 0.9999995) {
    ex = std::asin(sinX);
    ey = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
    ez = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
  } else {
    // Looking straight up or down: Y and Z turn about the same axis, so put it all in Y.
    ex = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
    ey = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
    ez = 0.0;
  }
  return {WrapDegrees(ex / DegToRad), WrapDegrees(ey / DegToRad), WrapDegrees(ez / DegToRad)};
}

}  // namespace engine
