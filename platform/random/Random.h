#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

// The engine's one random source (xoshiro128**). Every map from the engine's raw 32-bit output to a
// number is written here, so a seed gives the same sequence on every standard library and platform.
// Until InitState is called the source starts from seed 0.
class Random {
public:
    struct State {
        std::array<std::uint32_t, 4> words{};
    };

    static void InitState(std::uint32_t seed);
    static State GetState();
    static void SetState(const State& state);   // an all-zero state is replaced by that of seed 0

    static std::uint32_t NextBits();   // the raw engine output

    // [min, max): the upper bound is never drawn; max <= min answers min without drawing.
    static int Range(int min, int max);
    // Between min and max, both ends included (also when max < min); 2^24 evenly spaced steps.
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float Value();

    // Uniform over the disc or ball of radius 1, boundary included.
    static std::array<float, 2> InsideUnitCircle();
    static std::array<float, 3> InsideUnitSphere();
    // Uniform over the sphere of radius 1.
    static std::array<float, 3> OnUnitSphere();

    // [0, count); 0 for a count of 0. Draws as Range(0, count) does.
    static std::size_t Index(std::size_t count);

    // A uniformly chosen element; throws std::out_of_range for an empty list.
    template <typename T>
    static const T& Choice(const std::vector<T>& items) {
        if (items.empty()) {
            throw std::out_of_range("Random::Choice: the list is empty");
        }
        return items[Index(items.size())];
    }
};

}  // namespace platform
