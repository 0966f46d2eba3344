/*
 * Checks the registries through which lower layers find objects of the upper ones: by player id,
 * as the first registered, or in order of registration. The first test uses a local registry, the
 * second the shared ones that the fakes enter and leave with their lifetime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/tillora/core/fixtures/FakeAudio.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"

namespace Tillora {
namespace {

using fixtures::FakePlayerCharacter;

TEST(PerPlayerTest, AnIdNamesTheFirstObjectRegisteredUnderIt) {
    PerPlayer<int> registry;
    // The checks compare addresses, not values: the registry hands back the very objects it was
    // given.
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(registry.Get(0), nullptr);
    EXPECT_EQ(registry.First(), nullptr);
    registry.Add(1, a);
    registry.Add(0, b);
    registry.Add(1, c);
    EXPECT_EQ(registry.Get(1), &a);
    EXPECT_EQ(registry.Get(0), &b);
    EXPECT_EQ(registry.Get(2), nullptr);
    EXPECT_EQ(registry.First(), &a) << "the first registered, whatever its id";
    EXPECT_EQ(registry.InOrder(), (std::vector<int*>{&a, &b, &c}));

    registry.Remove(a);
    EXPECT_EQ(registry.Get(1), &c) << "the next of the id takes its place";
    EXPECT_EQ(registry.InOrder(), (std::vector<int*>{&b, &c}));
    registry.Remove(a);
    EXPECT_EQ(registry.InOrder().size(), 2u) << "removing what is gone changes nothing";
}

// The upper layers register at creation and leave at destruction; until then callers find nothing.
TEST(PerPlayerTest, ServicesAreFoundOnlyWhileTheirObjectsLive) {
    // The registries are shared by the whole process, so this also needs earlier tests to have
    // left nothing registered.
    EXPECT_EQ(PlayerCharacters().Get(0), nullptr);
    EXPECT_EQ(Audio(), nullptr);
    {
        // The inner block ends these objects' lives before the last checks.
        FakePlayerCharacter first(0, platform::Vector3(1, 0, 2));
        FakePlayerCharacter second(1);
        fixtures::FakeAudio audio;
        ASSERT_EQ(PlayerCharacters().Get(0), &first);
        EXPECT_EQ(PlayerCharacters().Get(0)->Position(), platform::Vector3(1, 0, 2));
        EXPECT_EQ(PlayerCharacters().Get(1), &second);
        EXPECT_EQ(Audio(), &audio);
    }
    EXPECT_EQ(PlayerCharacters().Get(0), nullptr);
    EXPECT_EQ(PlayerCharacters().First(), nullptr);
    EXPECT_EQ(Audio(), nullptr);
}

}  // namespace
}  // namespace Tillora
