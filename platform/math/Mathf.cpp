/*
 * Provides scalar clamping, interpolation, angle, damping and rounding helpers that keep no state
 * of their own. Angles are in degrees, and the angle variants reduce to the plain ones through
 * DeltaAngle, which rests on Repeat. SmoothDamp's velocity lives with the caller, who must pass
 * the same variable back on each step.
 */
#include "platform/math/Mathf.h"

namespace platform {

// NaN fails both comparisons and is returned unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works for a descending range: a = 10, b = 0, value 5 gives -5 / -10 = 0.5.
    return Clamp01((value - a) / (b - a));
}

// Takes the shorter way round without wrapping the result: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target within the last step prevents overshooting it back and forth.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at the equivalent of the target nearest to current: from 350 to 10 with step 5 it heads
    // for 370 and answers 355.
    return MoveTowards(current, current + delta, maxDelta);
}

// The result lies in (-180, 180]: 350 to 10 gives 20, while 10 to 350 gives 340 - 360 = -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Steps a critically damped spring towards the target; `decay` approximates exp(-x) by a
// polynomial, which stays stable for long steps.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap caps the speed. The working target moves with it, so the real one is kept
    // for the overshoot test.
    float change = Clamp(current - target, -maxChange, maxChange);
    float originalTarget = target;
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // The spring must not carry the value past the target it was heading for.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // The output now equals the target, so this resets the velocity to zero.
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the magnitude, and the Epsilon term gives it a floor near zero.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -30 over 360 gives 330. The clamp absorbs rounding
    // error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, Repeat leaves 5 and the result is 3 - 2 = 1.
    return length - std::fabs(t - length);
}

float Mathf::Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Mathf::Round(float f) { return std::nearbyint(f); }

int Mathf::RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

int Mathf::FloorToInt(float f) { return static_cast<int>(std::floor(f)); }

int Mathf::CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

// value & (value - 1) clears the lowest set bit; zero would pass that test, hence value > 0.
bool Mathf::IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting 1 first lets a power of two map to itself. The shifts then fill all lower bits:
    // 5 becomes 4, then 7, and the result is 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

}  // namespace platform
