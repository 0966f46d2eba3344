/*
 * Builds, combines, inverts and prints 4x4 float matrices kept in column-major order. Translate
 * and LookAt go through TRS, which starts from Rotate, so one quaternion-to-matrix formula serves
 * them. Inverse and Determinant share a set of double-precision minors that a helper struct
 * computes on construction. The index, row and column accessors throw on a bad index, while the
 * (row, column) operator used by the arithmetic does no check. Several builders start from a
 * default matrix and rely on it being the identity, writing only the entries they need.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

// The upper bound is exclusive: 16 is refused for the whole matrix and 4 for a row or column. The
// text in what becomes the exception's message.
void CheckIndex(int index, int count, const char* what) {
    if (index < 0 || index >= count) throw std::out_of_range(what);
}

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), from which the determinant and
// every cofactor follow; in double, as the inverse subtracts nearly equal products.
struct Minors {
    double s[6];
    double c[6];
    double det;

    // Both arrays take the column pairs in the order 01, 02, 03, 12, 13, 23, and Inverse picks its
    // terms by that order. Widening to double before multiplying makes the product of two floats
    // exact, so rounding starts only at the subtraction.
    explicit Minors(const Matrix4x4& matrix) {
        auto a = [&matrix](int row, int column) { return static_cast<double>(matrix(row, column)); };
        s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
        c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
        // Laplace expansion along the top two rows: an s is multiplied by the c of the two
        // remaining columns, such as s[0] (columns 0 and 1) by c[5] (columns 2 and 3). For the
        // identity only s[0] * c[5] = 1 remains.
        det = s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16, "Invalid matrix index!");
    return m[index];
}

float Matrix4x4::operator[](int index) const {
    CheckIndex(index, 16, "Invalid matrix index!");
    return m[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, 4, "Invalid column index!");
    const float* c = m + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, 4, "Invalid row index!");
    // A row is spread through the array with a stride of 4: row 1 is m[1], m[5], m[9], m[13].
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index, 4, "Invalid column index!");
    for (int row = 0; row < 4; ++row) m[index * 4 + row] = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex(index, 4, "Invalid row index!");
    for (int column = 0; column < 4; ++column) m[column * 4 + index] = row[column];
}

// Columns 2 and 1 are where the matrix sends +z and +y. LookRotation normalises them, so positive
// scale drops out. Column 0 is not read, so a mirrored x axis does not show in the result.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

// The lengths of the first three columns, since TRS multiplies a unit column by its scale factor.
// A length has no sign, so a scale of -2 is read back as 2.
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(GetColumn(0)).magnitude(), Vector3(GetColumn(1)).magnitude(), Vector3(GetColumn(2)).magnitude()};
}

// Compares exactly, unlike operator==, so a product that lands a rounding error away from the
// identity answers false.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != identity.m[i]) return false;
    }
    return true;
}

// The point enters with w = 1 so that the translation column counts. After a perspective matrix
// the resulting w is the depth to divide by.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector4 result = *this * Vector4(point.x, point.y, point.z, 1.0f);
    return Vector3(result.x, result.y, result.z) / result.w;
}

// Agrees with MultiplyPoint when the bottom row is (0, 0, 0, 1), and ignores that row otherwise.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * point.x + a(0, 1) * point.y + a(0, 2) * point.z + a(0, 3),
            a(1, 0) * point.x + a(1, 1) * point.y + a(1, 2) * point.z + a(1, 3),
            a(2, 0) * point.x + a(2, 1) * point.y + a(2, 2) * point.z + a(2, 3)};
}

// Leaving out column 3 amounts to w = 0, which suits directions and offsets. The length still
// changes with the scale.
Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * vector.x + a(0, 1) * vector.y + a(0, 2) * vector.z,
            a(1, 0) * vector.x + a(1, 1) * vector.y + a(1, 2) * vector.z,
            a(2, 0) * vector.x + a(2, 1) * vector.y + a(2, 2) * vector.z};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 result = Rotate(rotation);
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so
    // the scale acts along the object's own axes before the turn. With scale (2, 1, 1) and 90
    // degrees about +y, column 0 goes from (0, 0, -1) to (0, 0, -2).
    for (int row = 0; row < 3; ++row) {
        result(row, 0) *= scale.x;
        result(row, 1) *= scale.y;
        result(row, 2) *= scale.z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) { return TRS(vector, Quaternion::identity, Vector3::one); }

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The formulas below hold only for a unit quaternion; another length would add scale or skew.
    // A zero quaternion becomes the identity here.
    Quaternion q = rotation.normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    result(0, 0) = 1.0f - 2.0f * (yy + zz);
    result(0, 1) = 2.0f * (xy - wz);
    result(0, 2) = 2.0f * (xz + wy);
    result(1, 0) = 2.0f * (xy + wz);
    result(1, 1) = 1.0f - 2.0f * (xx + zz);
    result(1, 2) = 2.0f * (yz - wx);
    result(2, 0) = 2.0f * (xz - wy);
    result(2, 1) = 2.0f * (yz + wx);
    result(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) {
    Matrix4x4 result;
    result(0, 0) = vector.x;
    result(1, 1) = vector.y;
    result(2, 2) = vector.z;
    return result;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& matrix) {
    Minors n(matrix);
    // The test is for exactly zero, so a nearly singular matrix is still inverted and can give
    // very large entries. An infinite or NaN determinant also answers zero.
    if (n.det == 0.0 || !std::isfinite(n.det)) return zero;
    auto a = [&matrix](int row, int column) { return static_cast<double>(matrix(row, column)); };
    const double* s = n.s;
    const double* c = n.c;
    // The adjugate, that is the cofactors already transposed, so dividing by the determinant
    // finishes the inverse. For Scale (2, 4, 5) the determinant is 40 and b[0][0] is 4 * 5 = 20,
    // giving 0.5.
    double b[4][4] = {
        {a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3], -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3],
         a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3], -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]},
        {-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1], a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1],
         -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1], a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]},
        {a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0], -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0],
         a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0], -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]},
        {-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0], a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0],
         -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0], a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]},
    };
    double k = 1.0 / n.det;
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(row, column) = static_cast<float>(b[row][column] * k);
    }
    return result;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& matrix) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(row, column) = matrix(column, row);
    }
    return result;
}

float Matrix4x4::Determinant(const Matrix4x4& matrix) { return static_cast<float>(Minors(matrix).det); }

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    // Starts from zero, not the default identity, because element (3, 3) must be 0 for w to come
    // out as -z alone.
    Matrix4x4 result = zero;
    result(0, 0) = cotangent / aspect;
    result(1, 1) = cotangent;
    // With zNear 1 and zFar 3 these two entries are -2 and -3. A point at z = -1 gets depth -1
    // over w = 1, and one at z = -3 gets 3 over w = 3, so the range ends at -1 and 1.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = 2.0f * zNear * zFar / depth;
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 result;
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

// When `from` equals `to` there is no direction to face, and LookRotation's identity leaves an
// unrotated pose at `from`.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // The product is gathered in a separate matrix, so assigning it back to one of the operands
    // does not disturb the sums.
    Matrix4x4 result = Matrix4x4::zero;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            result(row, column) = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
        if (a.GetColumn(column) != b.GetColumn(column)) return false;
    }
    return true;
}

// Prints by rows although storage is by columns, with tabs between entries, brackets around the
// whole and no newline at the end.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    for (int row = 0; row < 4; ++row) {
        out << (row == 0 ? "[" : " ");
        for (int column = 0; column < 4; ++column) out << matrix(row, column) << (column < 3 ? "\t" : "");
        out << (row == 3 ? "]" : "\n");
    }
    return out;
}

}  // namespace platform
