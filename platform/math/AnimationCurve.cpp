/*
 * Evaluates and edits a curve whose keys are kept sorted by time. SetKeys sorts whole lists, while
 * AddKey and MoveKey insert at a position found by binary search, so the order that Evaluate's own
 * search depends on survives each edit.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Blends the two values and two slopes with the cubic Hermite weights. Slopes are per unit of time
// while s runs from 0 to 1, hence the factor span. Keys (0, 0) and (2, 4) with flat tangents at
// time 1 give s = 0.5, h01 = 0.5 and the result 2.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    // Must come before the blend, where an infinite slope would turn the sum into infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Equal slopes at both ends reduce the cubic to a line. The outer tangents stay 0 since
    // nothing is interpolated outside the keys.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // First key later than `time`; it exists and is not the first key because of the checks above.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    // Among keys of equal time the search lands past the last one, so that key starts the segment
    // and the curve jumps there.
    return Hermite(*(next - 1), *next, time);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    // lower_bound finds the first key not earlier than the new one, so a key of the same time can
    // only be at this spot.
    if (at != keys_.end() && at->time == key.time) return -1;
    auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::MoveKey(std::size_t index, const Keyframe& key) {
    // Throws on a bad index before anything has changed. Unlike AddKey, the insertion below
    // accepts an equal time and places the key after its equals. Moving index 0 of times 0, 1, 2
    // to 1.5 answers 1.
    RemoveKey(index);
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index >= keys_.size()) throw std::out_of_range("AnimationCurve key index out of range");
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace platform
