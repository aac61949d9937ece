/*
 * Vector, quaternion and matrix arithmetic: rotations are built from Euler angles in degrees,
 * applied to vectors, combined with translation and scale into matrices, and inverted. Matrices
 * multiply column vectors and keep translation in the last column, so the right factor of a
 * product acts first. Rotations are expected to be unit quaternions, as nothing here normalises
 * them.
 */
#include <engine/Math.h>

#include <cstdio>

namespace engine {

std::string Vector3::ToString() const {
    char buf[96];
    // Very large values are cut at the end of the buffer rather than written past it.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = q v q^-1, expanded.
    const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z),
                tz = 2 * (x * v.y - y * v.x);
    // With t as twice the cross product of (x, y, z) and v, the result is v + w * t plus the cross
    // product of (x, y, z) and t.
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
}

static Quaternion AxisAngle(float ax, float ay, float az, float deg) {
    // A quaternion stores half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    const float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 e) {
    // The rightmost factor acts first: the vector turns about z, then x, then y. eulerAngles
    // relies on this order.
    return AxisAngle(0, 1, 0, e.y) * AxisAngle(1, 0, 0, e.x) * AxisAngle(0, 0, 1, e.z);
}

float Repeat360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod keeps the sign, so -90 becomes 270 above. A tiny negative such as -0.000001 rounds to
    // exactly 360 when 360 is added, and is brought to 0 here.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries needed for the z-x-y decomposition.
    const float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    const float m12 = 2 * (y * z - w * x), m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
    float sx = -m12;
    // Rounding can push the sine just past 1, where asin would give NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    const float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so the whole turn goes to y.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {Repeat360(ex * kRad2Deg), Repeat360(ey * kRad2Deg), Repeat360(ez * kRad2Deg)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float rot[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                             {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                             {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    const float sc[3] = {s.x, s.y, s.z};
    // Scaling the columns makes scale act before rotation.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = rot[i][j] * sc[j];
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // The bottom row is ignored, so this suits affine matrices and does no perspective division.
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Translation is left out, as it does not apply to directions.
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2],
                g = m[2][0], h = m[2][1], i = m[2][2];
    // Cofactors of the first row, used for the determinant and again as the first column of the
    // inverse.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix4x4 r;
    if (det == 0) {  // degenerate (zero scale): no inverse, answer all-zero linear part
        for (auto& row : r.m)
            for (float& v : row) v = 0;
        // Translation is zero as well, so this matrix sends every point to the origin.
        r.m[3][3] = 1;
        return r;
    }
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // The inverse of scaling by 2 and moving by 6 is halving and moving by -3: the translation is
    // the negated product of the inverted linear part and t, so that part has to be filled in
    // first.
    const Vector3 t{m[0][3], m[1][3], m[2][3]};
    for (int row = 0; row < 3; ++row)
        r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
    return r;
}

}  // namespace engine
