#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/serialization/SaveStream.h"

namespace platform::testing {

// Damages a stream the way a disk, a crash mid-write or a hostile edit would: a few flipped or
// replaced bytes, a cut, a byte dropped or added, a length, count or id set to an edge value.
std::vector<std::uint8_t> DamageStream(std::vector<std::uint8_t> bytes, std::mt19937& rng);

// How long each fixture is damaged: FARM_FUZZ_SECONDS, else a second.
double FuzzSeconds();

struct FuzzTally {
    size_t runs = 0;
    size_t accepted = 0;   // damaged streams that still read as a T
    size_t direct = 0;     // of those, read straight into the objects
};

// Reads damaged copies of `original` as a T and as a bare graph for FuzzSeconds() (at least 50
// times): never a crash or a hang, every refusal an error with a message, whatever is accepted
// can be written again, and reading straight into the objects decides as the graph does.
template <class T>
void FuzzRead(const std::vector<std::uint8_t>& original, std::mt19937& rng, FuzzTally& tally) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(FuzzSeconds());
    while (std::chrono::steady_clock::now() < until || tally.runs < 50) {
        const auto bytes = DamageStream(original, rng);
        auto typed = SaveStream::Read<T>(bytes);
        // Read straight or through the graph: the same verdict, error and objects.
        auto graphRead = SaveStream::ReadThroughGraph<T>(bytes);
        ASSERT_EQ(typed.IsOk(), graphRead.IsOk()) << typed.Error() << graphRead.Error();
        ASSERT_EQ(typed.Error(), graphRead.Error());
        T direct{};
        if (SaveStream::ReadDirect(bytes, direct)) {
            ++tally.direct;
            ASSERT_TRUE(graphRead);
            ASSERT_EQ(SaveStream::Write(direct).Value(), SaveStream::Write(graphRead.Value()).Value());
        }
        if (typed) {
            ++tally.accepted;
            ASSERT_TRUE(SaveStream::Write(typed.Value()));
        } else {
            ASSERT_FALSE(typed.Error().empty());
        }
        auto graph = NrbfReader::Read(bytes);
        if (graph) {
            ASSERT_TRUE(graph.Value().root);
            NrbfWriter::Write(graph.Value());   // may refuse, must not crash
        } else {
            ASSERT_FALSE(graph.Error().empty());
        }
        ++tally.runs;
    }
}

}  // namespace platform::testing
