#pragma once
#include <cmath>
#include <limits>

namespace platform {

// Scalar helpers shared by the vector types and game code. Angles are in degrees unless a name says
// radians.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal), as a "not exactly zero" threshold.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);  // t clamped to [0, 1]
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);  // clamped; 0 when a == b
    static float LerpAngle(float a, float b, float t);        // along the shorter way round
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float DeltaAngle(float current, float target);  // in (-180, 180]
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target; deltaTime is the frame's (scaled) delta.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // |a - b| within a millionth of the larger magnitude (or a few denormals near zero).
    static bool Approximately(float a, float b);
    static float Repeat(float t, float length);    // into [0, length)
    static float PingPong(float t, float length);  // 0 → length → 0 ...

    static float Sign(float f);  // 1 for zero as well: only negatives give -1
    // Rounding to whole numbers goes half to even (2.5 → 2, 3.5 → 4, -2.5 → -2).
    static float Round(float f);
    static int RoundToInt(float f);
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int i) { return i < 0 ? -i : i; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static bool IsPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);
};

}  // namespace platform
