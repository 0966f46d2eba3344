#include "platform/random/Random.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr float kStepCount = 16777215.0f;   // 2^24 - 1: Value() uses the top 24 bits

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Spreads a 32-bit seed over the four state words, so that near seeds give unrelated sequences.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State StateFromSeed(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    Random::State state;
    state.words = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                   static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if ((state.words[0] | state.words[1] | state.words[2] | state.words[3]) == 0) {
        state.words[0] = 1;   // the one state the generator cannot leave
    }
    return state;
}

Random::State& Current() {
    static Random::State state = StateFromSeed(0);
    return state;
}

// Uniform in [0, span) for span >= 1, without modulo bias.
std::uint32_t Bounded32(std::uint32_t span) {
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t r = Random::NextBits();
    while (r < threshold) {
        r = Random::NextBits();
    }
    return r % span;
}

std::uint64_t Bounded64(std::uint64_t span) {
    const std::uint64_t threshold = (0ull - span) % span;
    for (;;) {
        const std::uint64_t high = Random::NextBits();
        const std::uint64_t r = (high << 32) | Random::NextBits();
        if (r >= threshold) {
            return r % span;
        }
    }
}

// Rejection from the cube [-1, 1]^N. Only arithmetic and sqrt, which IEEE fixes exactly, so points do not
// depend on the math library. Squared lengths in double: products of floats are exact there.
template <std::size_t N>
std::array<float, N> InsideUnitBall(double minLengthSquared, double& lengthSquared) {
    std::array<float, N> p{};
    for (;;) {
        lengthSquared = 0.0;
        for (float& c : p) {
            c = Random::Range(-1.0f, 1.0f);
            lengthSquared += static_cast<double>(c) * static_cast<double>(c);
        }
        if (lengthSquared <= 1.0 && lengthSquared >= minLengthSquared) {
            return p;
        }
    }
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Current() = StateFromSeed(seed); }

Random::State Random::GetState() { return Current(); }

void Random::SetState(const State& state) {
    const auto& w = state.words;
    Current() = (w[0] | w[1] | w[2] | w[3]) == 0 ? StateFromSeed(0) : state;
}

std::uint32_t Random::NextBits() {
    auto& s = Current().words;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Bounded32(span));
}

float Random::Value() { return static_cast<float>(NextBits() >> 8) / kStepCount; }

float Random::Range(float min, float max) {
    const std::uint32_t step = NextBits() >> 8;
    // The ends are answered exactly; in between, double keeps max - min from overflowing.
    if (step == 0) {
        return min;
    }
    if (step == 0x00FFFFFFu) {
        return max;
    }
    const double t = static_cast<double>(step) / static_cast<double>(kStepCount);
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return static_cast<float>(value);
}

std::array<float, 2> Random::InsideUnitCircle() {
    double lengthSquared = 0.0;
    return InsideUnitBall<2>(0.0, lengthSquared);
}

std::array<float, 3> Random::InsideUnitSphere() {
    double lengthSquared = 0.0;
    return InsideUnitBall<3>(0.0, lengthSquared);
}

std::array<float, 3> Random::OnUnitSphere() {
    double lengthSquared = 0.0;
    // Points very near the centre would magnify rounding in the direction; they are drawn again.
    std::array<float, 3> p = InsideUnitBall<3>(1e-6, lengthSquared);
    const double length = std::sqrt(lengthSquared);
    for (float& c : p) {
        c = static_cast<float>(c / length);
    }
    return p;
}

std::size_t Random::Index(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    if (count <= std::numeric_limits<std::uint32_t>::max()) {
        return Bounded32(static_cast<std::uint32_t>(count));
    }
    return static_cast<std::size_t>(Bounded64(static_cast<std::uint64_t>(count)));
}

}  // namespace platform
