/*
 * Builds, multiplies and inverts 4x4 transforms held column by column. Inverse picks one of three
 * routes: the adjugate of the 3x3 part for a well-shaped affine matrix, PseudoInverse3 (which
 * relies on JacobiEigen) for a flattened one, and GeneralInverse for a matrix with a projective
 * bottom row. The inversion work is done in double and narrowed to float at the end. Factories
 * fill only the non-zero elements and count on a new Mat4 being all zeros.
 */
#include "engine/core/Mat4.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

using Mat3d = double[3][3];

// Jacobi eigen decomposition of a symmetric 3x3 matrix: a becomes diagonal (the eigenvalues),
// v holds the eigenvectors as columns. Converges in a handful of sweeps for 3x3.
void JacobiEigen(Mat3d a, Mat3d v) {
  // v starts as the identity and collects every rotation applied to a, so its columns end up
  // matching the diagonal entries in order; the eigenvalues are not sorted.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) v[i][j] = i == j ? 1.0 : 0.0;
  for (int sweep = 0; sweep < 32; ++sweep) {
    // Sum of squares of the elements above the diagonal; the matrix is symmetric, so those below
    // add nothing new. Each rotation shrinks this sum, and the loop ends once it is negligible.
    const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    if (off < 1e-30) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        // An element that is already practically zero needs no rotation, and the next line would
        // divide by it.
        if (std::fabs(a[p][q]) < 1e-300) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        // t is the tangent of the rotation angle that zeroes a[p][q], taking the smaller of two
        // solutions, so the angle stays within 45 degrees. With both diagonal entries 2 and
        // a[p][q] = 1, theta is 0, t is 1, c and s are about 0.707, and the diagonal becomes 1 and
        // 3.
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        // Columns p and q first, then rows p and q with the same c and s. Both passes are needed:
        // one alone would leave a asymmetric and change its eigenvalues. Old values are copied out
        // because each new element needs both.
        for (int k = 0; k < 3; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
}

// Moore-Penrose pseudo-inverse of a 3x3 matrix: sum over the non-zero singular directions
// of (1 / sigma^2) v v^T A^T. Directions with no extent map to 0.
void PseudoInverse3(const Mat3d a, Mat3d out) {
  // The eigenvalues of A^T A are the squared singular values of A, and its eigenvectors are the
  // input directions they belong to.
  Mat3d ata;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += a[k][i] * a[k][j];
      ata[i][j] = sum;
    }
  Mat3d v;
  JacobiEigen(ata, v);
  const double largest = std::max({ata[0][0], ata[1][1], ata[2][2], 0.0});
  Mat3d vvt = {};  // sum of v v^T / sigma^2
  for (int e = 0; e < 3; ++e) {
    const double sigma2 = ata[e][e];
    // The cutoff is on squared values, so a direction is dropped when its extent is below about
    // one millionth of the largest. The negated comparison also skips a NaN. For a diagonal of 2,
    // 3, 0 the squares are 4, 9, 0; the first two contribute 1/4 and 1/9, and multiplying by A^T
    // gives 1/2, 1/3, 0.
    if (!(sigma2 > largest * 1e-12) || sigma2 <= 0.0) continue;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) vvt[i][j] += v[i][e] * v[j][e] / sigma2;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += vvt[i][k] * a[j][k];  // (A^T)[k][j] = a[j][k]
      out[i][j] = sum;
    }
}

}  // namespace

Mat4 Mat4::Identity() {
  Mat4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

Mat4 Mat4::Translate(Vec3 offset) {
  Mat4 r = Identity();
  r.m[12] = offset.x;
  r.m[13] = offset.y;
  r.m[14] = offset.z;
  return r;
}

Mat4 Mat4::Rotate(Quat q) { return TRS(Vec3(), q, Vec3::One()); }

Mat4 Mat4::Scale(Vec3 scale) {
  Mat4 r;
  r.m[0] = scale.x;
  r.m[5] = scale.y;
  r.m[10] = scale.z;
  r.m[15] = 1.0f;
  return r;
}

// Writes out the product directly instead of multiplying three matrices. Scaling comes first, so
// each scale factor multiplies a whole column. The quaternion must be unit length, as it is not
// normalized here. With q = (0, 0, 0.707, 0.707), a quarter turn about z, m[0] is 0 and m[1] is 1,
// so the x axis lands on y.
Mat4 Mat4::TRS(Vec3 position, Quat q, Vec3 scale) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
  r.m[1] = 2.0f * (xy + wz) * scale.x;
  r.m[2] = 2.0f * (xz - wy) * scale.x;
  r.m[4] = 2.0f * (xy - wz) * scale.y;
  r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
  r.m[6] = 2.0f * (yz + wx) * scale.y;
  r.m[8] = 2.0f * (xz + wy) * scale.z;
  r.m[9] = 2.0f * (yz - wx) * scale.z;
  r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  r.m[15] = 1.0f;
  return r;
}

// A column is four adjacent floats, while a row takes every fourth one. Indices must be 0 to 3;
// nothing checks them.
Vec4 Mat4::Column(int column) const {
  const float* c = m + column * 4;
  return {c[0], c[1], c[2], c[3]};
}

Vec4 Mat4::Row(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }

void Mat4::SetColumn(int column, Vec4 value) {
  float* c = m + column * 4;
  c[0] = value.x;
  c[1] = value.y;
  c[2] = value.z;
  c[3] = value.w;
}

void Mat4::SetRow(int row, Vec4 value) {
  m[row] = value.x;
  m[4 + row] = value.y;
  m[8 + row] = value.z;
  m[12 + row] = value.w;
}

Mat4 Mat4::Transposed() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  return r;
}

namespace {

// Cofactor inverse in double; returns the determinant (0 when nothing was written).
double GeneralInverse(const float* src, double* inv) {
  // Widened to double because the sums below subtract products of similar size, where float would
  // lose digits.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = src[i];
  // Fills inv with the adjugate, still undivided, in the same column-major layout as the source.
  // It is written whatever the determinant turns out to be, so the caller must test the returned
  // value before dividing.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // First column of the source times first row of the adjugate, which reuses the cofactors above
  // to get the determinant.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Mat4::Determinant() const {
  // Scratch space only; the adjugate is discarded.
  double inv[16];
  return static_cast<float>(GeneralInverse(m, inv));
}

Mat4 Mat4::Inverse() const {
  Mat4 r;
  if (IsAffine()) {
    Mat3d a;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) a[row][col] = (*this)(row, col);
    // Relative test: a tiny but well-shaped matrix (scale 1e-4 on every axis) still inverts exactly.
    double norms[3];
    // Column lengths are how far the transform stretches each axis.
    for (int col = 0; col < 3; ++col)
      norms[col] = std::sqrt(a[0][col] * a[0][col] + a[1][col] * a[1][col] + a[2][col] * a[2][col]);
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // The volume of a box with these edge lengths is the largest |det| they allow, so |det| /
    // volume is a shape measure from 0 (flat) to 1 (perpendicular axes) that ignores scale. A
    // uniform scale of 1e-4 gives 1e-12 for both, a ratio of 1, though the determinant alone looks
    // like zero.
    const double volume = norms[0] * norms[1] * norms[2];
    Mat3d inv;
    // A zero-length column makes volume 0 and takes the pseudo-inverse route, as do nearly
    // coplanar axes and a determinant that is not finite.
    if (volume > 0.0 && std::fabs(det) > volume * 1e-9 && std::isfinite(det)) {
      inv[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
      inv[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
      inv[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
      inv[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
      inv[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
      inv[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
      inv[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
      inv[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
      inv[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    } else {
      PseudoInverse3(a, inv);
    }
    // Undoing p -> A p + t gives p -> inv p - inv t, so the new translation is the old one passed
    // through inv and negated. A scale of 2 with an offset of 6 becomes a scale of 0.5 with an
    // offset of -3.
    const double t[3] = {m[12], m[13], m[14]};
    for (int row = 0; row < 3; ++row) {
      double shift = 0.0;
      for (int col = 0; col < 3; ++col) {
        r(row, col) = static_cast<float>(inv[row][col]);
        shift -= inv[row][col] * t[col];
      }
      r(row, 3) = static_cast<float>(shift);
    }
    r.m[15] = 1.0f;
    return r;
  }
  double inv[16];
  const double det = GeneralInverse(m, inv);
  // r has not been touched on this path, so a singular matrix returns all zeros.
  if (det == 0.0 || !std::isfinite(det)) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // A w of 1, the affine case, needs no division; a w of 0 would turn the result into infinities
  // or NaN.
  if (w == 0.0f || w == 1.0f) return {x, y, z};
  return {x / w, y / w, z / w};
}

// Skips computing w, so it agrees with MultiplyPoint only when the bottom row is 0, 0, 0, 1.
Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// The product applies b first and a second, so a parent transform goes on the left. The result is
// built in a separate matrix, which keeps m = m * n correct.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      r(row, col) = sum;
    }
  return r;
}

Vec4 operator*(const Mat4& a, Vec4 v) {
  return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
          a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
          a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
          a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

// Exact element comparison without tolerance: 0 equals -0, and a matrix containing NaN differs
// even from itself.
bool operator==(const Mat4& a, const Mat4& b) {
  return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m));
}

}  // namespace engine
