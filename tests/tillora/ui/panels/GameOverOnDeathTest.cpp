#include <gtest/gtest.h>

#include "app/runner/ContentRegistration.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/combat/PlayerCharacterCombat.h"
#include "tillora/ui/panels/GameOverPanel.h"

namespace Tillora {
namespace {

// The player sandbox as the game plays it: its player dies, and the game-over menu opens once the
// player has been dead for 2 seconds.
TEST(GameOverOnDeath, TheMenuOpensTwoSecondsAfterThePlayerDies) {
    fixtures::SaveFolder folder;
    platform::ContentCatalogue catalogue{FARM_SOURCE_DIR "/assets"};
    platform::World world;
    RegisterContent();
    catalogue.Attach(world);
    ASSERT_TRUE(world.LoadSceneNow("PlayerSandbox"));
    auto run = [&world](float seconds) {
        for (float t = 0; t < seconds - 0.01f; t += 1.0f / 60) world.Step(1.0f / 60);
    };
    run(0.5f);
    PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    auto* combat = player->GetComponent<PlayerCharacterCombat>();
    ASSERT_NE(combat, nullptr) << "the sandbox's player fights";
    ASSERT_NE(GameOverPanel::Get(), nullptr);
    EXPECT_FALSE(GameOverPanel::Get()->IsVisible());

    player->Kill();
    EXPECT_TRUE(player->IsDead());
    run(1.9f);
    EXPECT_FALSE(GameOverPanel::Get()->IsVisible());
    run(0.2f);
    EXPECT_TRUE(GameOverPanel::Get()->IsVisible());
}

}  // namespace
}  // namespace Tillora
