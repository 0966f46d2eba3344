/*
 * Loads spawn data and templates from the game's content, instantiates them at the origin and
 * checks the links and values their components carry. No frame is stepped, so whatever is checked
 * must be in place as soon as Instantiate returns. The tree and the rock share one loop because
 * they must meet the same rules.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/SpawnData.h"
#include "tillora/core/data/WeatherData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/Spawnable.h"
#include "tillora/world/regrowth/Regrowth.h"
#include "tillora/world/regrowth/Spawner.h"
#include "tillora/world/weather/WeatherSystem.h"

namespace Tillora {
namespace {

using platform::Quaternion;

// The game's regrowing tree and rock, its mushroom spawner and its weather, as scenes place them.
TEST(RegrowthContent, TheTreeRockSpawnerAndWeatherTemplatesComeWired) {
    fixtures::ContentWorld content;
    // The save is created before the first object, so components that look for it find one.
    PlayerData::NewGame("content");
    for (const char* id : {"tree", "rock"}) {
        SCOPED_TRACE(id);
        // The first letter picks the asset: \"tree\" loads Tree, and an id that starts with
        // another letter loads Rock. A third id in the list needs a change here too.
        auto data = platform::Resources::Load<SpawnData>(std::string("tillora/spawns/") + (id[0] == 't' ? "Tree" : "Rock"));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->id, id);
        ASSERT_NE(data->prefab, nullptr);
        platform::SceneObject& o = content.world.Instantiate(*data->prefab, {0, 0, 0}, Quaternion::identity);
        const Regrowth* regrowth = o.GetComponent<Regrowth>();
        ASSERT_NE(regrowth, nullptr);
        EXPECT_EQ(regrowth->type, RegrowthType::OnDeath);
        EXPECT_GT(regrowth->duration, 0);
        // Together with the next check this keeps the probability above 0 and at most 1.
        EXPECT_GT(regrowth->probability, 0);
        EXPECT_LE(regrowth->probability, 1);
        EXPECT_EQ(regrowth->valid_floor, 512);
        ASSERT_NE(o.GetComponent<Destructible>(), nullptr);
        EXPECT_FALSE(o.GetComponent<Destructible>()->loots.empty());
        EXPECT_NE(o.GetComponent<Spawnable>(), nullptr);
    }

    auto spawner_tpl = content.catalogue.Template("templates/tillora/world/MushroomSpawner.json");
    const Spawner* spawner = content.world.Instantiate(*spawner_tpl, {0, 0, 0}, Quaternion::identity).GetComponent<Spawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->spawn_data.size(), 1u);
    // The ids are compared, so the spawner's entry need not be the same object as the item loaded
    // here.
    EXPECT_EQ(spawner->spawn_data[0]->id, platform::Resources::Load<ItemData>("tillora/items/Mushroom")->id);
    EXPECT_GE(spawner->spawn_max, 1);

    auto weather_tpl = content.catalogue.Template("templates/tillora/world/WeatherSystem.json");
    WeatherSystem* weather = content.world.Instantiate(*weather_tpl, {0, 0, 0}, Quaternion::identity).GetComponent<WeatherSystem>();
    ASSERT_NE(weather, nullptr);
    EXPECT_TRUE(weather->enabled());
    ASSERT_NE(weather->default_weather, nullptr);
    EXPECT_EQ(weather->default_weather->id, "sunny");
    ASSERT_NE(weather->GetWeather("rain"), nullptr);
    EXPECT_EQ(weather->GetWeather("rain")->effect, WeatherEffect::Rain);
    // As a multiplier, a value below 1 makes rain reduce the light.
    EXPECT_LT(weather->GetWeather("rain")->light_mult, 1);
}

}  // namespace
}  // namespace Tillora
