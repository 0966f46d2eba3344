#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/serialization/SaveStream.h"
#include "tests/platform/serialization/FixtureFiles.h"
#include "tests/platform/serialization/fixtures/NarrativeModel.h"
#include "tests/support/StreamDamage.h"

using namespace platform;

// Random damage to the codec's fixtures: never a crash or a hang, every refusal an error with a
// message. FARM_FUZZ_SECONDS runs it longer than the default second per fixture. The feature
// stream is no narrative save, so only its bare graph can be accepted.
TEST(SaveStreamFuzz, DamagedFixturesFailWithAnErrorValue) {
    std::mt19937 rng(20240305);
    for (const char* name : {"narrative.bin", "features.bin"}) {
        const auto original = fixture::Read(name);
        ASSERT_FALSE(original.empty()) << name;
        platform::testing::FuzzTally tally;
        platform::testing::FuzzRead<narrative_model::NarrativeData>(original, rng, tally);
        if (HasFatalFailure()) return;
        RecordProperty(std::string(name) + "_runs", static_cast<int>(tally.runs));
        EXPECT_LT(tally.accepted, tally.runs) << name;   // damage is noticed most of the time
    }
}
