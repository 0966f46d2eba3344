/*
 * Pins down the shared static random generator: its repeatability, the limits of its ranges and
 * the evenness of its results. The state is global, so each test sets it before drawing and none
 * depends on the test order. Fixed seeds make the statistical checks give the same result on each
 * run, and their tolerances only have to fit that one sequence. A map that starts to use more or
 * fewer words shifts all later draws, which the recorded numbers and traces bring to light.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/random/Random.h"

namespace platform {
namespace {

std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    // Copies the bits instead of converting the value, so traces compare floats exactly and even
    // tell 0.0 from -0.0.
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Exercises every map once per round, so a change in any of them changes the trace.
std::vector<std::uint32_t> Trace(std::uint32_t seed) {
    Random::InitState(seed);
    const std::vector<std::string> names{"hair", "top", "pants"};
    std::vector<std::uint32_t> trace;
    for (int round = 0; round < 50; ++round) {
        // The argument types pick the overload: int arguments give an integer below 8, while the
        // float arguments on the next line give a float that may equal either end.
        trace.push_back(static_cast<std::uint32_t>(Random::Range(4, 8)));
        trace.push_back(Bits(Random::Range(-75.0f, 150.0f)));
        trace.push_back(Bits(Random::Value()));
        for (float c : Random::InsideUnitCircle()) trace.push_back(Bits(c));
        for (float c : Random::InsideUnitSphere()) trace.push_back(Bits(c));
        for (float c : Random::OnUnitSphere()) trace.push_back(Bits(c));
        // The names have lengths 4, 3 and 5, so the length alone tells which one was chosen.
        trace.push_back(static_cast<std::uint32_t>(Random::Choice(names).size()));
    }
    return trace;
}

TEST(RandomDeterminism, SameSeedGivesTheSameSequenceAndOtherSeedsDoNot) {
    const auto first = Trace(7);
    EXPECT_EQ(Trace(7), first);
    EXPECT_NE(Trace(8), first);
    EXPECT_NE(Trace(0), first);
}

TEST(RandomDeterminism, InitStateRestartsTheSequenceMidway) {
    Random::InitState(99);
    const std::uint32_t a = Random::NextBits();
    const std::uint32_t b = Random::NextBits();
    // Moves the state on by a different kind of draw, so the restart is tested from a point other
    // than the one reached by the two words.
    Random::Range(0, 1000);
    Random::InitState(99);
    EXPECT_EQ(Random::NextBits(), a);
    EXPECT_EQ(Random::NextBits(), b);
}

TEST(RandomDeterminism, SavedStateResumesWhereItWasTaken) {
    Random::InitState(3);
    Random::Value();
    const Random::State saved = Random::GetState();
    const float next = Random::Range(0.0f, 10.0f);
    // Disturbs the state after the save; without the restore, the next float would come from later
    // words.
    Random::Range(0, 5);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), next);
}

TEST(RandomDeterminism, AllZeroStateIsReplacedInsteadOfStickingAtZero) {
    Random::SetState(Random::State{});
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 8; ++i) seen.insert(Random::NextBits());
    EXPECT_GT(seen.size(), 1u);
}

// Recorded runs (scripted input plus a seed) rely on these exact numbers; a change here breaks them.
TEST(RandomDeterminism, SeedFortyTwoGivesTheRecordedNumbers) {
    // Four raw words are recorded first, then the same seed is replayed through the maps. Each of
    // the first four maps uses one word, so their order must not change, and the circle point
    // starts from the fifth.
    Random::InitState(42);
    EXPECT_EQ(Random::NextBits(), 1776835114u);
    EXPECT_EQ(Random::NextBits(), 4165204688u);
    EXPECT_EQ(Random::NextBits(), 17111135u);
    EXPECT_EQ(Random::NextBits(), 2317295270u);

    // The maps over those same words: 1776835114 % 100, -5 + 4165204688 % 10, (17111135 >> 8) / (2^24 - 1), ...
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 100), 14);
    // The second word gives 4165204688 % 10 = 8, and -5 + 8 = 3.
    EXPECT_EQ(Random::Range(-5, 5), 3);
    // Only the top 24 bits are used: 17111135 >> 8 = 66840, and 66840 / 16777215 is about
    // 0.003984.
    EXPECT_EQ(Random::Value(), 0.00398397492f);
    // The fourth word shifts to 9051934, a fraction of about 0.539537, and 125 + 50 * 0.539537 is
    // about 151.9769.
    EXPECT_EQ(Random::Range(125.0f, 175.0f), 151.976868f);
    const auto c = Random::InsideUnitCircle();
    EXPECT_EQ(c[0], 0.300167412f);
    EXPECT_EQ(c[1], 0.189592436f);
}

struct IntRangeCase {
    int min;
    int max;
};

TEST(RandomIntRange, DrawsEveryValueFromMinButNeverTheUpperBound) {
    // The last two pairs touch the limits of int, where a careless min + offset could overflow.
    // All spans are 6 or less, so 2000 draws leave practically no chance of missing a value.
    const IntRangeCase cases[] = {{0, 1}, {4, 8}, {-3, 3}, {0, 2}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random::InitState(11);
    for (const IntRangeCase& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
}

TEST(RandomIntRange, EmptyOrReversedRangeAnswersMinWithoutDrawing) {
    const IntRangeCase cases[] = {{5, 5}, {7, 2}, {0, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const IntRangeCase& c : cases) {
        Random::InitState(5);
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
        // If Range had used a word, this would be the second word of seed 5 and would differ from
        // the first one drawn after the reseed.
        const std::uint32_t next = Random::NextBits();
        Random::InitState(5);
        EXPECT_EQ(Random::NextBits(), next) << "a draw was consumed for " << c.min << ".." << c.max;
    }
}

// The span is 4294967295, which does not fit in an int, so the subtraction max - min has to be
// done in a wider or unsigned type.
TEST(RandomIntRange, WholeIntRangeStaysInsideWithoutOverflow) {
    Random::InitState(12);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// A span of 3 * 2^30 is where a plain "bits % span" would make the lowest third of the range twice as likely.
TEST(RandomIntRange, LargeSpanHasNoModuloBias) {
    Random::InitState(13);
    const int min = INT_MIN;
    // Computed in 64 bits because 3 * 2^30 exceeds INT_MAX; the sum is 2^30, which fits in an int
    // again. With a plain modulo the lowest third would receive half of the draws, far outside the
    // tolerance of 0.02.
    const int max = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + 3 * (std::int64_t{1} << 30));
    const int draws = 30000;
    int lowThird = 0;
    for (int i = 0; i < draws; ++i) {
        // The offset can reach 3 * 2^30 - 1, so the subtraction is widened before it happens.
        const std::int64_t offset = static_cast<std::int64_t>(Random::Range(min, max)) - min;
        lowThird += offset < (std::int64_t{1} << 30) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(lowThird) / draws, 1.0 / 3.0, 0.02);
}

TEST(RandomIntRange, SmallRangeIsUniform) {
    Random::InitState(14);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) counts[Random::Range(0, 3)]++;
    // The standard deviation of each count is about 82, so 400 allows nearly five of them.
    for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

struct FloatRangeCase {
    float min;
    float max;
};

TEST(RandomFloatRange, StaysBetweenItsEndsInEitherOrder) {
    const FloatRangeCase cases[] = {{125.0f, 175.0f}, {-75.0f, 150.0f}, {0.5f, 1.0f},     {150.0f, -75.0f},
                                    {2.0f, 2.0f},     {-0.02f, 0.02f},  {-FLT_MAX, FLT_MAX}};
    Random::InitState(21);
    for (const FloatRangeCase& c : cases) {
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
        }
    }
}

// Positions in the sequence where the 24-bit step is the lowest or highest, found by search.
struct EndCase {
    std::uint32_t seed;
    int drawsBefore;
    float valueThere;
};

TEST(RandomFloatRange, BothEndsAreReachedExactly) {
    const EndCase ends[] = {{621, 177, 0.0f}, {452, 2717, 1.0f}};
    for (const EndCase& end : ends) {
        // Each draw moves the state on, so the rare position has to be sought again before each
        // check. A given end comes up about once in 2^24 draws, too seldom to wait for.
        auto seek = [&] {
            Random::InitState(end.seed);
            for (int i = 0; i < end.drawsBefore; ++i) Random::NextBits();
        };
        seek();
        EXPECT_EQ(Random::Value(), end.valueThere);
        seek();
        EXPECT_EQ(Random::Range(-75.0f, 150.0f), end.valueThere == 0.0f ? -75.0f : 150.0f);
        seek();
        // These ends have no exact binary form, so a formula such as min + (max - min) * t may
        // miss the upper one by rounding; the result must still equal it exactly.
        EXPECT_EQ(Random::Range(0.1f, 0.7f), end.valueThere == 0.0f ? 0.1f : 0.7f);
        seek();
        // With the ends reversed, the lowest step gives the first argument, 150, and the highest
        // gives the second, -75.
        EXPECT_EQ(Random::Range(150.0f, -75.0f), end.valueThere == 0.0f ? 150.0f : -75.0f);
    }
}

TEST(RandomValue, IsUniformOverZeroToOne) {
    Random::InitState(22);
    std::array<int, 10> buckets{};
    double sum = 0.0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // Value can return exactly 1, which would give index 10, so it is counted in the last
        // bucket.
        buckets[std::min(9, static_cast<int>(v * 10.0f))]++;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
    for (int count : buckets) EXPECT_NEAR(count, draws / 10, 500);
}

// Sums in double, so that rounding in float does not push a point close to the edge past length 1.
// The caller must supply at least n coordinates.
double Length(const float* p, int n) {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += static_cast<double>(p[i]) * p[i];
    return std::sqrt(s);
}

// Uniform over the area (volume): a fraction 0.5^2 (0.5^3) of the points lies within radius 0.5.
TEST(RandomPoints, InsideUnitCircleIsUniformOverTheDisc) {
    Random::InitState(31);
    const int draws = 20000;
    int nearCentre = 0;
    double maxLength = 0.0;
    std::array<double, 2> mean{};
    for (int i = 0; i < draws; ++i) {
        const auto p = Random::InsideUnitCircle();
        const double length = Length(p.data(), 2);
        ASSERT_LE(length, 1.0);
        maxLength = std::max(maxLength, length);
        nearCentre += length < 0.5 ? 1 : 0;
        mean[0] += p[0] / draws;
        mean[1] += p[1] / draws;
    }
    // Choosing the radius evenly would put half of the points within 0.5 instead of a quarter.
    EXPECT_NEAR(static_cast<double>(nearCentre) / draws, 0.25, 0.015);
    // About 2% of the disc lies beyond radius 0.99, some 400 of these points, so a disc drawn too
    // small would fail here.
    EXPECT_GT(maxLength, 0.99);
    EXPECT_NEAR(mean[0], 0.0, 0.02);
    EXPECT_NEAR(mean[1], 0.0, 0.02);
}

TEST(RandomPoints, InsideUnitSphereIsUniformOverTheBall) {
    Random::InitState(32);
    const int draws = 20000;
    int nearCentre = 0;
    std::array<double, 3> mean{};
    for (int i = 0; i < draws; ++i) {
        const auto p = Random::InsideUnitSphere();
        const double length = Length(p.data(), 3);
        ASSERT_LE(length, 1.0);
        nearCentre += length < 0.5 ? 1 : 0;
        for (int k = 0; k < 3; ++k) mean[k] += p[k] / draws;
    }
    // The expected share is an eighth, about 2500 points; a radius chosen evenly would give half
    // here as well.
    EXPECT_NEAR(static_cast<double>(nearCentre) / draws, 0.125, 0.012);
    for (double m : mean) EXPECT_NEAR(m, 0.0, 0.02);
}

// On a uniform sphere each coordinate is uniform in [-1, 1]; normalising cube points without rejection
// would crowd them toward the corners and fail the middle band.
TEST(RandomPoints, OnUnitSphereHasLengthOneAndIsUniform) {
    Random::InitState(33);
    const int draws = 20000;
    std::array<int, 3> middleBand{};
    std::array<int, 3> positive{};
    for (int i = 0; i < draws; ++i) {
        const auto p = Random::OnUnitSphere();
        ASSERT_NEAR(Length(p.data(), 3), 1.0, 1e-6);
        for (int k = 0; k < 3; ++k) {
            // The band from -0.5 to 0.5 is half of the range of a coordinate. The sign count below
            // catches a lopsided result that this symmetric band cannot see.
            middleBand[k] += std::abs(p[k]) < 0.5f ? 1 : 0;
            positive[k] += p[k] > 0.0f ? 1 : 0;
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(static_cast<double>(middleBand[k]) / draws, 0.5, 0.02) << "axis " << k;
        EXPECT_NEAR(static_cast<double>(positive[k]) / draws, 0.5, 0.02) << "axis " << k;
    }
}

TEST(RandomChoice, PicksEveryElementAndRefusesAnEmptyList) {
    Random::InitState(41);
    const std::vector<int> colours{10, 20, 30, 40};
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(Random::Choice(colours));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));

    const std::vector<int> one{5};
    EXPECT_EQ(Random::Choice(one), 5);
    EXPECT_THROW(Random::Choice(std::vector<int>{}), std::out_of_range);
    // Index answers 0 for an empty count although no element 0 exists, whereas Choice throws. Code
    // that calls Index directly has to check for an empty list itself.
    EXPECT_EQ(Random::Index(0), 0u);
}

// Both runs start from the same seed and must agree over 20 draws, so Index has to use the same
// words in the same way as Range; swapping one for the other keeps a recorded sequence intact.
TEST(RandomChoice, IndexDrawsAsIntRangeFromZero) {
    for (std::size_t count : {1u, 3u, 7u, 1000u}) {
        Random::InitState(42);
        std::vector<int> fromRange;
        for (int i = 0; i < 20; ++i) fromRange.push_back(Random::Range(0, static_cast<int>(count)));
        Random::InitState(42);
        std::vector<int> fromIndex;
        for (int i = 0; i < 20; ++i) fromIndex.push_back(static_cast<int>(Random::Index(count)));
        EXPECT_EQ(fromIndex, fromRange) << count;
    }
}

TEST(RandomChoice, IndexBeyondThirtyTwoBitsStaysBelowTheCount) {
    if (sizeof(std::size_t) < 8) GTEST_SKIP() << "needs a 64-bit size_t";
    Random::InitState(43);
    // One 32-bit word cannot reach most of this range, so Index has to combine more. Only about
    // one index in 256 lies below 2^32, so 200 draws are ample to see a larger one.
    const std::size_t count = (std::size_t{1} << 40) + 3;
    bool above32 = false;
    for (int i = 0; i < 200; ++i) {
        const std::size_t index = Random::Index(count);
        ASSERT_LT(index, count);
        above32 = above32 || index > 0xFFFFFFFFu;
    }
    EXPECT_TRUE(above32);
}

}  // namespace
}  // namespace platform
