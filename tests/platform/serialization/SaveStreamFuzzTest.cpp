#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "platform/serialization/SaveStream.h"
#include "tests/platform/serialization/FixtureFiles.h"
#include "tests/platform/serialization/SaveModelFixture.h"

using namespace platform;

namespace {

// Damages a stream the way a disk, a crash mid-write or a hostile edit would.
std::vector<uint8_t> Mutate(std::vector<uint8_t> b, std::mt19937& rng) {
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits && !b.empty(); ++e) {
        switch (pick(6)) {
            case 0: b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8)); break;
            case 1: b[pick(b.size())] = static_cast<uint8_t>(pick(256)); break;
            case 2: b.resize(pick(b.size())); break;
            case 3: b.erase(b.begin() + static_cast<long>(pick(b.size()))); break;
            case 4: b.insert(b.begin() + static_cast<long>(pick(b.size())), static_cast<uint8_t>(pick(256))); break;
            default: {
                // A length, count or id replaced by an edge value.
                static constexpr int32_t kEdges[] = {0, -1, 1, 255, 256, 0x7FFFFFFF, static_cast<int32_t>(0x80000000), 65536};
                if (b.size() < 4) break;
                const size_t at = pick(b.size() - 3);
                const int32_t v = kEdges[pick(std::size(kEdges))];
                for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
            }
        }
    }
    return b;
}

template <class T>
void Check(const std::vector<uint8_t>& bytes, size_t& accepted) {
    auto typed = SaveStream::Read<T>(bytes);
    if (typed) {
        ++accepted;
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
}

}  // namespace

// Random damage to every fixture: never a crash or a hang, every refusal an error with a
// message. FARM_FUZZ_SECONDS runs it longer than the default second per fixture.
TEST(SaveStreamFuzz, DamagedFixturesFailWithAnErrorValue) {
    const char* env = std::getenv("FARM_FUZZ_SECONDS");
    const double seconds = env ? std::atof(env) : 1.0;
    std::mt19937 rng(20240305);
    for (const char* name : {"player.bin", "narrative.bin", "features.bin", "player_many.bin"}) {
        const auto original = fixture::Read(name);
        ASSERT_FALSE(original.empty()) << name;
        const bool narrative = std::string(name) == "narrative.bin";
        size_t runs = 0, accepted = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until || runs < 50) {
            const auto damaged = Mutate(original, rng);
            if (narrative) Check<Talemoot::NarrativeData>(damaged, accepted);
            else Check<Tillora::PlayerData>(damaged, accepted);
            if (HasFatalFailure()) return;
            ++runs;
        }
        RecordProperty(std::string(name) + "_runs", static_cast<int>(runs));
        EXPECT_LT(accepted, runs) << name;   // damage is noticed most of the time
    }
}
