/*
 * Puts player bodies into a simulated scene and checks how they are found by id, by lowest id and
 * by distance, when a destroyed one drops out of those lookups, and how a body's position reaches
 * its save record. Each test builds its own world, adds bodies to it, and steps it where a result
 * depends on a frame having passed. Registration order matters as well as the id: it decides
 * between bodies that share an id or stand equally far away.
 */
#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tests/tillora/player/fixtures/BodyWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The id is set in the setup callback, so the body can be looked up by it as soon as this returns,
// with no frame run in between.
PlayerCharacter& WithId(fixtures::BodyWorld& w, int id, const Vector3& pos) {
    return w.Player(pos, [id](PlayerCharacter& p) { p.player_id = id; });
}

TEST(PlayerCharacterRegistryTest, TheFirstPlayerIsTheLowestIdAndADestroyedOneIsNeverAnswered) {
    fixtures::BodyWorld w;
    EXPECT_EQ(PlayerCharacter::GetFirst(), nullptr);
    EXPECT_EQ(PlayerCharacter::Get(0), nullptr);
    EXPECT_EQ(PlayerCharacter::GetNearest({0, 0, 0}, 100), nullptr);

    // Registered in the order 2, 0, 1, 0, so that order and id disagree: GetFirst has to go by id
    // and answers zero, while GetAll keeps registration order and starts with two.
    PlayerCharacter& two = WithId(w, 2, {-6, 0, 0});
    PlayerCharacter& zero = WithId(w, 0, {0, 0, 0});
    PlayerCharacter& one = WithId(w, 1, {6, 0, 0});
    PlayerCharacter& zero_again = WithId(w, 0, {0, 0, 6});
    EXPECT_EQ(PlayerCharacter::GetFirst(), &zero);
    EXPECT_EQ(PlayerCharacter::Get(0), &zero) << "the first registered of an id";
    EXPECT_EQ(PlayerCharacter::Get(1), &one);
    EXPECT_EQ(PlayerCharacters().Get(2), &two);
    ASSERT_EQ(PlayerCharacter::GetAll().size(), 4u);
    EXPECT_EQ(PlayerCharacter::GetAll().front(), &two);

    // Removal shows in two steps. Right after this call GetFirst answers null although three other
    // bodies live, and only after a frame does zero_again take over as the lowest id.
    w.world.Destroy(zero.gameObject());
    EXPECT_EQ(PlayerCharacter::GetFirst(), nullptr) << "gone from the destroy call on";
    w.Run(0.02f);
    EXPECT_EQ(PlayerCharacter::GetFirst(), &zero_again) << "the lowest id left";
    EXPECT_EQ(PlayerCharacter::Get(0), &zero_again);
    EXPECT_EQ(PlayerCharacters().Get(0), &zero_again);

    w.world.Destroy(zero_again.gameObject());
    w.Run(0.02f);
    EXPECT_EQ(PlayerCharacter::GetFirst(), &one);
    w.world.Destroy(one.gameObject());
    w.world.Destroy(two.gameObject());
    w.Run(0.02f);
    EXPECT_EQ(PlayerCharacter::GetFirst(), nullptr);
    EXPECT_TRUE(PlayerCharacter::GetAll().empty());

    // An emptied registry takes new players again, and the first one need not have id 0.
    PlayerCharacter& five = WithId(w, 5, {0, 0, 0});
    EXPECT_EQ(PlayerCharacter::GetFirst(), &five);
}

TEST(PlayerCharacterRegistryTest, TheNearestPlayerIsStrictlyWithinRangeAndTheEarlierWinsTies) {
    fixtures::BodyWorld w;
    PlayerCharacter& east = WithId(w, 0, {5, 0, 0});
    PlayerCharacter& west = WithId(w, 1, {-5, 0, 0});
    // Both bodies are exactly 5 away, so a range of 5 finds neither. At 5.01 both qualify and
    // east, registered first, wins. From x = -1 west is 4 away and east 6, so distance then
    // outweighs order.
    EXPECT_EQ(PlayerCharacter::GetNearest({0, 0, 0}, 5), nullptr) << "exactly at the range";
    EXPECT_EQ(PlayerCharacter::GetNearest({0, 0, 0}, 5.01f), &east);
    EXPECT_EQ(PlayerCharacter::GetNearest({-1, 0, 0}, 10), &west);
}

TEST(PlayerCharacterRegistryTest, EachFrameSavesThePositionUnlessTheGameIsPaused) {
    fixtures::GameWorld g;
    TheGame& game = g.Start("Meadow");
    PlayerCharacter& player = fixtures::PlacePlayer(g.world, {3, 0, 2}, [](PlayerCharacter& p) { p.player_id = 1; });
    player.SetDoingAction(true);   // holds the body in the air of this floorless scene
    g.Run(0.04f);
    // The same record is read again after the pause, so the later checks see it updated in place.
    std::shared_ptr<PlayerCharacterData> record = player.Data();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->player_id, 1);
    EXPECT_EQ(record->position, Vector3Data(3, 0, 2));
    EXPECT_EQ(PlayerCharacterData::Get(1), record);

    game.Pause();
    // Moved during the pause, so the record can only stay at (3, 0, 2) if saving has stopped; the
    // first frames after Unpause then store (7, 0, 7).
    player.transform().SetPosition({7, 0, 7});
    g.Run(0.04f);
    EXPECT_EQ(record->position, Vector3Data(3, 0, 2)) << "nothing runs while paused";
    game.Unpause();
    g.Run(0.04f);
    EXPECT_EQ(record->position, Vector3Data(7, 0, 7));
}

TEST(PlayerCharacterRegistryTest, ADestroyedPlayerIgnoresTheGameControllersEvents) {
    fixtures::GameWorld g;
    TheGame& game = g.Start("Meadow");
    PlayerCharacter& player = fixtures::PlacePlayer(g.world, {0, 0, 0}, [](PlayerCharacter&) {});
    g.Run(0.04f);
    g.world.Destroy(player.gameObject());
    // Lets the removal finish before the events are raised, so that they meet a body that is
    // already gone.
    g.Run(0.04f);
    game.onNewDay.Invoke();   // would reach a freed body if its handlers had stayed live
    game.onPause.Invoke(true);
    EXPECT_EQ(PlayerCharacter::GetFirst(), nullptr);
}

}  // namespace
}  // namespace Tillora

namespace Tillora {
namespace {

TEST(PlayerCharacterRegistryTest, ANegativeIdIsReportedAtTheFirstFrameAndThePlayerGoesOnWorking) {
    platform::LogCapture log;
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0}, [](PlayerCharacter& p) { p.player_id = -1; });
    // Creating the body logs nothing yet; the error comes once frames run.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    w.Run(0.3f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Player ID should be 0 or more: -1 is reserved to indicate neutral (no player)"));
    EXPECT_EQ(PlayerCharacter::Get(-1), &player);
    // The bad id is only reported: the body is still found under -1 and still obeys a walk order.
    player.MoveTo({2, 0, 0});
    w.Run(2);
    EXPECT_GT(player.transform().position().x, 1.5f);
}

}  // namespace
}  // namespace Tillora
