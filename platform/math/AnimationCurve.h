#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/math/Keyframe.h"

namespace platform {

// A float over time: cubic Hermite segments between keys, held at the first and last key's value
// outside them.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys of equal time keep their order.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line from (t0, v0) to (t1, v1); one key when t0 == t1.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    std::size_t length() const { return keys_.size(); }
    const Keyframe& operator[](std::size_t index) const { return keys_.at(index); }
    // Index of the new key, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at index and answers its index after re-sorting.
    int MoveKey(std::size_t index, const Keyframe& key);
    void RemoveKey(std::size_t index);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
