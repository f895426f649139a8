#pragma once
// Small value types shared by every layer: float vectors, an integer vector and colours.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace aq {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Numeric equality: -0 equals 0, as list membership and map keys need.
    constexpr bool operator==(Vector2 o) const { return x == o.x && y == o.y; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (b - a).Magnitude(); }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr bool operator==(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr Vector2 xy() const { return {x, y}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (b - a).Magnitude(); }
    // Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

// Red, green, blue, alpha, each 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
};

// A rotation of this 2D game: a turn of `z` degrees about the view axis (counter-clockwise on
// screen), optionally followed by a half-turn about the vertical axis, which mirrors what it
// turns (the vehicle driving right). Applied to a point: first the z turn, then the half-turn.
// These rotations are closed under composition, so transforms never need a general rotation.
struct Rotation {
    float z = 0.0f;
    bool yHalfTurn = false;

    static constexpr Rotation identity() { return {}; }
    static constexpr Rotation Euler(float zDegrees) { return {zDegrees, false}; }
    static constexpr Rotation HalfTurnY() { return {0.0f, true}; }

    // The turn about the view axis that carries direction `from` onto `to` (x and y only); a
    // half-turn when they are opposite, none when either is zero.
    static Rotation FromToZ(Vector2 from, Vector2 to) {
        if ((from.x == 0.0f && from.y == 0.0f) || (to.x == 0.0f && to.y == 0.0f)) {
            return {};
        }
        const float cross = from.x * to.y - from.y * to.x;
        const float dot = from.x * to.x + from.y * to.y;
        if (cross == 0.0f && dot < 0.0f) {
            return Euler(180.0f);  // opposite: atan2 would give -180 for a cross of -0
        }
        return Euler(std::atan2(cross, dot) * 57.29577951308232f);
    }

    Vector3 Apply(Vector3 p) const {
        const float rad = z * 0.017453292519943295f;
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        Vector3 r{c * p.x - s * p.y, s * p.x + c * p.y, p.z};
        if (yHalfTurn) {
            r.x = -r.x;
            r.z = -r.z;
        }
        return r;
    }

    // `a * b` applies b first, then a.
    friend Rotation operator*(Rotation a, Rotation b) {
        // H Rz(t) H = Rz(-t) lets the half-turn of b move to the left of a's z turn.
        return {(b.yHalfTurn ? -a.z : a.z) + b.z, a.yHalfTurn != b.yHalfTurn};
    }
    Rotation Inverse() const {
        // (H^m Rz(t))^-1 = Rz(-t) H^m = H^m Rz(+-t)
        return {yHalfTurn ? z : -z, yHalfTurn};
    }
};

// An affine map of 3D points: a 3x3 linear part (row-major) and a translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    // Translation * rotation * scale, the placement of one transform relative to its parent.
    static Affine TRS(Vector3 position, Rotation rotation, Vector3 scale) {
        Affine a;
        const Vector3 ex = rotation.Apply({scale.x, 0.0f, 0.0f});
        const Vector3 ey = rotation.Apply({0.0f, scale.y, 0.0f});
        const Vector3 ez = rotation.Apply({0.0f, 0.0f, scale.z});
        a.m[0][0] = ex.x, a.m[1][0] = ex.y, a.m[2][0] = ex.z;
        a.m[0][1] = ey.x, a.m[1][1] = ey.y, a.m[2][1] = ey.z;
        a.m[0][2] = ez.x, a.m[1][2] = ez.y, a.m[2][2] = ez.z;
        a.t = position;
        return a;
    }

    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vector3 MultiplyPoint(Vector3 p) const { return MultiplyVector(p) + t; }

    friend Affine operator*(const Affine& a, const Affine& b) {
        Affine r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            }
        }
        r.t = a.MultiplyPoint(b.t);
        return r;
    }

    // The inverse map; a singular map (a zero scale) inverts to one that sends everything to
    // the origin rather than to infinities.
    Affine Inverse() const {
        const float a = m[0][0], b = m[0][1], c = m[0][2];
        const float d = m[1][0], e = m[1][1], f = m[1][2];
        const float g = m[2][0], h = m[2][1], i = m[2][2];
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float det = a * A + b * B + c * C;
        Affine r;
        if (det == 0.0f || !std::isfinite(det)) {
            for (auto& row : r.m) {
                row[0] = row[1] = row[2] = 0.0f;
            }
            r.t = {};
            return r;
        }
        const float k = 1.0f / det;
        r.m[0][0] = A * k;
        r.m[0][1] = -(b * i - c * h) * k;
        r.m[0][2] = (b * f - c * e) * k;
        r.m[1][0] = B * k;
        r.m[1][1] = (a * i - c * g) * k;
        r.m[1][2] = -(a * f - c * d) * k;
        r.m[2][0] = C * k;
        r.m[2][1] = -(a * h - b * g) * k;
        r.m[2][2] = (a * e - b * d) * k;
        r.t = -r.MultiplyVector(t);
        return r;
    }
};

// An axis-aligned box given by its centre and size.
struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, max - min};
    }

    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Grows the box to take in a point.
    void Encapsulate(Vector3 p) {
        const Vector3 lo = min(), hi = max();
        auto lower = [](float a, float b) { return b < a ? b : a; };
        auto upper = [](float a, float b) { return b > a ? b : a; };
        *this = FromMinMax({lower(lo.x, p.x), lower(lo.y, p.y), lower(lo.z, p.z)},
                           {upper(hi.x, p.x), upper(hi.y, p.y), upper(hi.z, p.z)});
    }
    constexpr bool operator==(const Bounds&) const = default;
};

// a + b, held at the int32 limits instead of overflowing: counters read from a stored file may
// hold any value.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

// Hash for Vector2 keys; folds -0 onto 0 so that equal keys hash alike.
struct Vector2Hash {
    std::size_t operator()(Vector2 v) const noexcept {
        const float x = v.x == 0.0f ? 0.0f : v.x;
        const float y = v.y == 0.0f ? 0.0f : v.y;
        const std::size_t hx = std::hash<float>{}(x);
        const std::size_t hy = std::hash<float>{}(y);
        return hx ^ (hy + 0x9e3779b97f4a7c15ULL + (hx << 6) + (hx >> 2));
    }
};

}  // namespace aq
