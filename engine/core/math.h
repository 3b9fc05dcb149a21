// engine/core: the small things every room uses: vectors and colours, absent references, the seeded
// random source, game time, and routines that wait on game time or a download.
//
// Small value types shared by the engine and the game: vectors, colours, angles.
#pragma once

#include <algorithm>
#include <cmath>

namespace ragbox::engine
{

/// A 2D vector in world units (or pixels where stated).
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2& o) const = default;
    /// Length of the vector.
    float length() const { return std::sqrt(x * x + y * y); }
    /// The vector of this direction and length `newLength`; the zero vector stays zero (it has no direction).
    Vec2 withLength(float newLength) const
    {
        const float l = length();
        return l > 0.0f ? *this * (newLength / l) : Vec2{};
    }
    /// The unit vector of this direction; the zero vector stays zero.
    Vec2 normalized() const { return withLength(1.0f); }
};

/// A 3D vector; z is depth in front of the camera where it matters.
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vec3& o) const = default;
};

/// A colour with components from 0 to 1.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color& o) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
};

/// 2D distance between two points.
inline float distance(Vec2 a, Vec2 b)
{
    return (a - b).length();
}

/// Degrees to radians.
constexpr float degToRad(float degrees)
{
    return degrees * 0.017453292519943295f;
}

/// Radians to degrees.
constexpr float radToDeg(float radians)
{
    return radians * 57.29577951308232f;
}

/// Rotates v by an angle in degrees, counter-clockwise.
inline Vec2 rotate(Vec2 v, float degrees)
{
    const float c = std::cos(degToRad(degrees));
    const float s = std::sin(degToRad(degrees));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace ragbox::engine
