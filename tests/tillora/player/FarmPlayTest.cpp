#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/runner/ScriptedInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/StoredSettings.h"
#include "tillora/world/destruct/Destructible.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/stations/Storage.h"
#include "tillora/world/weather/WeatherSystem.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/core/seams/ActionSelectorServices.h"
#include "tillora/core/seams/CraftPanelServices.h"
#include "tillora/player/ride/AnimalRide.h"
#include "tillora/player/ride/PlayerCharacterRide.h"
#include "tillora/world/animals/Pet.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// One frame of a replayed farm session, as a player would see it.
struct FarmSample {
    std::string scene;
    Vector3 player;
    bool has_player = false;
};

// Plays a recorded session of tests/tillora/player/ on the farm, from a fresh save folder, and
// the given number of frames after its last command; `each` sees every frame.
std::vector<FarmSample> Replay(platform::World& world, const std::string& script, long after,
                               const std::function<void(long)>& each = {}) {
    EXPECT_TRUE(world.LoadSceneNow("TilloraFarm"));
    ScriptedInput input(platform::InputScript::Load(FARM_SOURCE_DIR "/tests/tillora/player/" + script));
    std::vector<FarmSample> samples;
    while (input.frame() <= input.lastFrame() + after) {
        input.BeforeFrame(world);
        world.Step(1.0f / 60.0f);
        FarmSample sample{world.activeSceneName(), {}, false};
        if (const PlayerCharacter* player = PlayerCharacter::GetFirst()) {
            sample.player = player->GetPosition();
            sample.has_player = true;
        }
        samples.push_back(sample);
        if (each) each(input.frame());
    }
    return samples;
}

// farm_travel.input walks down the track into the zone to the woods, then back up into the
// woods' zone to the farm: each arrival is at the zone that leads back, a step inside its scene.
TEST(FarmPlay, TheTrackLeadsToTheWoodsAndTheWoodsZoneBackToTheFarm) {
    fixtures::ContentWorld farm;
    const std::vector<FarmSample> at = Replay(farm.world, "farm_travel.input", 120);
    std::vector<std::string> visited;
    std::vector<Vector3> arrived;   // a few frames into each scene, once the start placed the player
    for (size_t f = 0; f < at.size(); ++f) {
        if (visited.empty() || visited.back() != at[f].scene) {
            visited.push_back(at[f].scene);
            arrived.push_back(at[std::min(f + 5, at.size() - 1)].player);
        }
    }
    ASSERT_EQ(visited, (std::vector<std::string>{"TilloraFarm", "TilloraFarmWoods", "TilloraFarm"}));
    for (const FarmSample& s : at) ASSERT_TRUE(s.has_player) << s.scene;
    // The woods' zone back is at z 13 with its arrival 3 in front; the farm's at z -18, 3 north.
    EXPECT_LT(Vector3::Distance(arrived[1], Vector3(0, 0, 10)), 0.5f) << arrived[1].z;
    EXPECT_LT(Vector3::Distance(arrived[2], Vector3(0, 0, -15)), 0.5f) << arrived[2].z;
    ASSERT_NE(PlayerData::Get(), nullptr);
    EXPECT_EQ(PlayerData::Get()->current_scene, "TilloraFarm");
}

platform::SceneObject* FarmRoot(platform::World& world, const std::string& name) {
    for (platform::SceneObject* object : world.roots())
        if (object->name == name) return object;
    return nullptr;
}

std::map<std::string, int> Counts(const std::shared_ptr<InventoryData>& inventory) {
    std::map<std::string, int> counts;
    if (!inventory) return counts;
    for (const auto& [slot, record] : inventory->items)
        if (record && record->quantity > 0) counts[record->item_id] += record->quantity;
    return counts;
}

int Carried(const std::string& item_id) { return Counts(PlayerData::Get()->GetInventory(InventoryType::Inventory, 0))[item_id]; }

// farm_woodcut.input walks to the first tree of the woods' edge, clicks it (the player strikes it
// until it falls) and takes the two logs it drops with Space.
TEST(FarmPlay, AClickedTreeIsStruckUntilItFallsAndItsLogsAreTaken) {
    fixtures::ContentWorld farm;
    platform::World& world = farm.world;
    // A fallen tree's object goes once its regrowth record is written: watch it through a handle.
    platform::Ref<Destructible> tree;
    bool found = false, fallen = false;
    int fewest_hp = 1000, logs_at_fall = -1;
    Replay(world, "farm_woodcut.input", 120, [&](long) {
        if (!found) {
            platform::SceneObject* object = FarmRoot(world, "Tree0");
            ASSERT_NE(object, nullptr);
            tree = object->GetComponent<Destructible>();
            ASSERT_TRUE(tree);
            found = true;
        }
        if (tree) fewest_hp = std::min(fewest_hp, tree->hp);
        if ((!tree || tree->IsDead()) && !fallen) {
            fallen = true;
            logs_at_fall = Carried("log");
        }
    });
    ASSERT_TRUE(fallen) << "hit points left: " << fewest_hp;
    EXPECT_EQ(logs_at_fall, 1) << "the starting log only, until the loot is taken";
    EXPECT_EQ(Carried("log"), 3);
    for (const auto& [uid, record] : PlayerData::Get()->dropped_items)
        EXPECT_NE(record->item_id, "log") << "a log left on the ground: " << uid;
}

// farm_craft.input crafts an axe at the workbench through the crafting panel ("Tools", the axe,
// "CRAFT"), drags it onto the equipment's hand cell and strikes a tree with it: the starting log
// is spent, the axe is in the hand, not in the bar, and each blow takes the axe's damage. The
// crafting bar the workbench opened closes with the HUD's Craft button.
TEST(FarmPlay, AnAxeCraftedAtTheWorkbenchIsEquippedAndFellsATreeInFewerBlows) {
    fixtures::ContentWorld farm;
    platform::World& world = farm.world;
    platform::Ref<Destructible> tree;
    int axes_after_craft = -1, logs_after_craft = -1;
    bool bar_at_the_bench = false;
    std::vector<int> hp_seen;
    Replay(world, "farm_craft.input", 60, [&](long frame) {
        if (frame == 235) bar_at_the_bench = CraftPanels().Get(0) && CraftPanels().Get(0)->IsShown();
        if (frame == 455) {
            axes_after_craft = Carried("axe");
            logs_after_craft = Carried("log");
        }
        if (frame == 1) tree = FarmRoot(world, "Tree0")->GetComponent<Destructible>();
        if (tree && (hp_seen.empty() || hp_seen.back() != tree->hp)) hp_seen.push_back(tree->hp);
    });
    EXPECT_EQ(axes_after_craft, 1) << "the crafted axe went to the inventory bar";
    EXPECT_EQ(logs_after_craft, 0) << "the recipe takes the starting log";
    EXPECT_EQ(Carried("axe"), 0) << "dragged off the bar";
    const std::shared_ptr<InventoryData> equipment = InventoryData::GetEquip(InventoryType::Equipment, 0);
    ASSERT_NE(equipment, nullptr);
    const std::shared_ptr<InventoryItemData> hand = equipment->GetEquippedItem(EquipSlot::Hand);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->item_id, "axe");
    // Blows of 10 fell a tree of 30 in three (six by hand); its object goes once it has fallen.
    ASSERT_GE(hp_seen.size(), 3u) << "the tree was struck";
    EXPECT_EQ(std::vector<int>(hp_seen.begin(), hp_seen.begin() + 3), (std::vector<int>{30, 20, 10}));
    EXPECT_TRUE(!tree || tree->IsDead()) << "hit points left: " << hp_seen.back();
    EXPECT_TRUE(bar_at_the_bench) << "using the workbench shows the crafting bar";
    ASSERT_NE(CraftPanels().Get(0), nullptr);
    EXPECT_FALSE(CraftPanels().Get(0)->IsShown()) << "the HUD's Craft button closes it";
}

// A game that quits and starts again in the same data folder, as the runner does at each start.
struct FarmRestarts {
    fixtures::SaveFolder folder;
    std::optional<platform::World> world;
    std::optional<platform::ContentCatalogue> catalogue;

    FarmRestarts() {
        RegisterContent();
        platform::Screen::SetResolution(1280, 720);
        Start();
    }
    ~FarmRestarts() {
        catalogue.reset();
        world.reset();
    }
    void Start() {
        catalogue.reset();
        world.reset();
        PlayerData::Unload();
        platform::StoredSettings::Reload();
        world.emplace();
        catalogue.emplace(FARM_SOURCE_DIR "/assets");
        catalogue->Attach(*world);
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
    }
};

// What a player sees of the farm, compared before a restart and after.
struct FarmState {
    int day = 0;
    float hour = 0;
    int gold = 0;
    Vector3 player;
    std::map<std::string, int> carried, chests;
    std::map<std::string, int> on_ground;      // item id -> items lying in the scene
    std::map<std::string, int> plant_stages;   // uid -> stage
    std::set<std::string> characters;          // uids
    std::string weather;

    static FarmState Read() {
        FarmState s;
        PlayerData* data = PlayerData::Get();
        s.day = data->day;
        s.hour = data->day_time;
        s.gold = data->GetPlayerCharacter(0)->gold;
        s.player = PlayerCharacter::GetFirst()->GetPosition();
        s.carried = Counts(data->GetInventory(InventoryType::Inventory, 0));
        for (const Storage* chest : Storage::GetAll())
            for (const auto& [item, count] : Counts(data->GetInventory(InventoryType::Storage, chest->GetUID())))
                s.chests[chest->GetUID() + "/" + item] = count;
        for (const Plant* plant : Plant::GetAll())
            if (const UniqueID* id = plant->GetComponent<UniqueID>()) s.plant_stages[id->unique_id] = plant->growth_stage;
        for (const Character* character : Character::GetAll())
            if (const UniqueID* id = character->GetComponent<UniqueID>()) s.characters.insert(id->unique_id);
        for (const Item* item : Item::GetAll())
            if (item->data) s.on_ground[item->data->id] += 1;
        if (const WeatherSystem* weather = WeatherSystem::Get(); weather && weather->current_weather)
            s.weather = weather->current_weather->id;
        return s;
    }
};

// farm_sleep.input clicks the bed and its "Sleep till morning": the day ends, the game saves and
// the farm starts again at the next morning. The game then quits and starts again from that
// save: the clock, gold, carried items, items on the ground, chests, plants, animals and weather
// are as they were.
TEST(FarmPlay, SleepingTillMorningSavesTheDayAndARestartLoadsTheFarmAsItWas) {
    FarmRestarts game;
    Replay(*game.world, "farm_sleep.input", 150);
    ASSERT_NE(PlayerData::Get(), nullptr);
    EXPECT_EQ(PlayerData::Get()->day, 2);
    EXPECT_NEAR(PlayerData::Get()->day_time, 6, 0.1f) << "the morning starts at the settings' start hour";
    EXPECT_TRUE(std::filesystem::exists(platform::PersistentData::Path() + "/player.tillora"));
    PlayerData::Get()->GetPlayerCharacter(0)->gold = 25;   // what a sale would have left
    auto* inventory = PlayerCharacter::GetFirst()->GetComponent<PlayerCharacterInventory>();
    ASSERT_NE(inventory, nullptr);
    inventory->DropItem(PlayerData::Get()->GetInventory(InventoryType::Inventory, 0)->GetFirstItemSlot("log", 99));
    game.Play(2);
    const FarmState before = FarmState::Read();
    EXPECT_FALSE(before.plant_stages.empty());
    EXPECT_GE(before.characters.size(), 5u) << "hens, hares and birds";
    EXPECT_LT(Vector3::Distance(before.player, Vector3(4, 0, 4)), 2.5f) << "woken beside the bed";
    EXPECT_EQ(before.on_ground.count("log") ? before.on_ground.at("log") : 0, 1) << "the dropped log";
    ASSERT_TRUE(TheGame::Get()->Save("player"));

    game.Start();
    ASSERT_TRUE(game.world->LoadSceneNow("TilloraFarm"));
    game.Play(10);
    const FarmState after = FarmState::Read();
    EXPECT_EQ(after.day, before.day);
    EXPECT_NEAR(after.hour, before.hour, 0.05f);
    EXPECT_EQ(after.gold, 25);
    EXPECT_LT(Vector3::Distance(after.player, before.player), 0.3f);
    EXPECT_EQ(after.carried, before.carried);
    EXPECT_EQ(after.chests, before.chests);
    EXPECT_EQ(after.on_ground, before.on_ground);
    EXPECT_EQ(after.plant_stages, before.plant_stages);
    EXPECT_EQ(after.characters, before.characters);
    EXPECT_EQ(after.weather, before.weather);
}

// farm_sell.input walks to the shop keeper, sells the starting berries and buys berry seeds with
// the gold, closes the shop and saves from the pause menu under a typed name. After a restart
// (which starts from that save, the last one) farm_load.input walks off, then loads the save from
// the pause menu's list: the player, gold and carried items are as they were saved.
TEST(FarmPlay, ACropSoldAtTheShopPaysForSeedsAndATypedSaveLoadsFromThePauseMenu) {
    FarmRestarts game;
    int gold_after_sale = -1, berries_after_sale = -1, gold_after_buy = -1, seeds_after_buy = -1;
    Replay(*game.world, "farm_sell.input", 30, [&](long frame) {
        if (frame == 395) {
            gold_after_sale = PlayerData::Get()->GetPlayerCharacter(0)->gold;
            berries_after_sale = Carried("berry");
        }
        if (frame == 475) {
            gold_after_buy = PlayerData::Get()->GetPlayerCharacter(0)->gold;
            seeds_after_buy = Carried("berry_seed");
        }
    });
    EXPECT_EQ(gold_after_sale, 2) << "berries sell for 2";
    EXPECT_EQ(berries_after_sale, 0);
    EXPECT_EQ(gold_after_buy, 0) << "seeds cost 2";
    EXPECT_EQ(seeds_after_buy, 2);
    ASSERT_TRUE(std::filesystem::exists(platform::PersistentData::Path() + "/market.tillora"));
    const FarmState saved = FarmState::Read();

    game.Start();
    Vector3 walked_to;
    Replay(*game.world, "farm_load.input", 200, [&](long frame) {
        if (frame == 110) walked_to = PlayerCharacter::GetFirst()->GetPosition();
    });
    EXPECT_GT(Vector3::Distance(walked_to, saved.player), 1.0f) << "the player walked off before loading";
    const FarmState loaded = FarmState::Read();
    EXPECT_EQ(PlayerData::Get()->filename, "market");
    EXPECT_LT(Vector3::Distance(loaded.player, saved.player), 0.3f);
    EXPECT_EQ(loaded.gold, 0);
    EXPECT_EQ(loaded.carried, saved.carried);
    EXPECT_EQ(loaded.day, saved.day);
    EXPECT_NEAR(loaded.hour, saved.hour, 0.05f);
}

const Plant* PlantOf(const std::string& uid) {
    for (const Plant* plant : Plant::GetAll())
        if (const UniqueID* id = plant->GetComponent<UniqueID>(); id && id->unique_id == uid) return plant;
    return nullptr;
}

// farm_garden.input sleeps through the night while the sprinkler waters the field's grown berry
// bush, then clicks the bush in the morning: the watered bush bore overnight and the click
// harvests it, leaving the bush standing.
TEST(FarmPlay, TheWateredBushBearsOvernightAndAClickHarvestsItInTheMorning) {
    fixtures::ContentWorld farm;
    bool watered_on_day_one = false, bare_on_day_one = true, bearing_in_the_morning = false;
    int berries_before_harvest = -1;
    Replay(farm.world, "farm_garden.input", 200, [&](long frame) {
        const Plant* bush = PlantOf("farm-bush-2");
        if (!bush) return;
        const int day = PlayerData::Get()->day;
        if (day == 1) {
            watered_on_day_one = watered_on_day_one || bush->HasWater();
            bare_on_day_one = bare_on_day_one && !bush->HasFruit();
        }
        if (day == 2 && frame < 400) {
            bearing_in_the_morning = bush->HasFruit();
            berries_before_harvest = Carried("berry");
        }
    });
    EXPECT_TRUE(watered_on_day_one) << "the sprinkler reaches the bush's tile";
    EXPECT_TRUE(bare_on_day_one);
    ASSERT_EQ(PlayerData::Get()->day, 2);
    EXPECT_TRUE(bearing_in_the_morning);
    const Plant* bush = PlantOf("farm-bush-2");
    ASSERT_NE(bush, nullptr) << "harvesting leaves the bush";
    EXPECT_FALSE(bush->HasFruit());
    EXPECT_EQ(Carried("berry"), berries_before_harvest + 1);
}

// farm_sow.input selects the berry seeds in the inventory bar and clicks the ground before the
// field: the player walks there and sows a young bush, which the save records. The watering can
// is then dragged onto the hand cell, and a click on the young bush waters it (watering comes
// before cutting back among the bush's actions).
TEST(FarmPlay, SelectedSeedsAndAClickOnTheGroundSowAYoungBushThereAndTheCanWatersIt) {
    fixtures::ContentWorld farm;
    std::set<std::string> standing;   // the scene's own plants, before the click
    int seeds_at_start = -1;
    bool dry_before_watering = false;
    std::string sown_uid;
    Replay(farm.world, "farm_sow.input", 150, [&](long frame) {
        if (frame == 30) {
            seeds_at_start = Carried("berry_seed");
            for (const Plant* plant : Plant::GetAll()) standing.insert(plant->GetComponent<UniqueID>()->unique_id);
        }
        if (frame == 255) {
            for (const Plant* plant : Plant::GetAll())
                if (!standing.count(plant->GetComponent<UniqueID>()->unique_id)) dry_before_watering = !plant->HasWater();
        }
    });
    EXPECT_EQ(seeds_at_start, 1);
    EXPECT_EQ(Carried("berry_seed"), 0);
    std::vector<const Plant*> sown;
    for (const Plant* plant : Plant::GetAll())
        if (!standing.count(plant->GetComponent<UniqueID>()->unique_id)) sown.push_back(plant);
    ASSERT_EQ(sown.size(), 1u);
    EXPECT_EQ(sown[0]->growth_stage, 0);
    EXPECT_LT(Vector3::Distance(sown[0]->transform().position(), Vector3(-3.6f, 0, 1.8f)), 1.0f);
    const std::string uid = sown[0]->GetComponent<UniqueID>()->unique_id;
    EXPECT_TRUE(PlayerData::Get()->sowed_plants.Contains(uid)) << uid;
    EXPECT_TRUE(dry_before_watering);
    EXPECT_TRUE(sown[0]->HasWater()) << "watered by the can, not cut back";
    const std::shared_ptr<InventoryData> equipment = InventoryData::GetEquip(InventoryType::Equipment, 0);
    ASSERT_NE(equipment, nullptr);
    ASSERT_NE(equipment->GetEquippedItem(EquipSlot::Hand), nullptr);
    EXPECT_EQ(equipment->GetEquippedItem(EquipSlot::Hand)->item_id, "watering_can");
}


// Walks the player (as a click on it does) up to the named animal, following it as it wanders,
// and once in use range takes the titled action the selector offers. False when the walk never
// reaches it or the action is not offered.
bool WalkToAndDo(platform::World& world, PlayerCharacter& player, const std::string& name, const std::string& title) {
    platform::SceneObject* object = FarmRoot(world, name);
    if (!object) return false;
    Selectable* select = object->GetComponent<Selectable>();
    if (!select) return false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        if (select->IsInUseRange(player)) {
            for (const auto& action : select->actions) {
                if (action && action->title == title && action->CanDoAction(player, *select)) {
                    if (ActionSelectorServices* selector = ActionSelectors().Get(0)) selector->Hide();
                    action->DoAction(player, *select);
                    return true;
                }
            }
            return false;
        }
        if (frame % 30 == 0) player.Interact(*select);
        world.Step(1.0f / 60.0f);
    }
    return false;
}

// The farm's dog is tamed by the player and follows its master across the yard; the horse
// then carries the player from its seat, outrunning a walk, until the player gets off.
TEST(FarmPlay, TheDogIsTamedAndFollowsAndTheHorseCarriesThePlayer) {
    fixtures::ContentWorld farm;
    platform::World& world = farm.world;
    ASSERT_TRUE(world.LoadSceneNow("TilloraFarm"));
    world.StepFrames(3, 1.0f / 60);
    PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);

    ASSERT_TRUE(WalkToAndDo(world, *player, "Dog", "Tame"));
    const Pet* dog = FarmRoot(world, "Dog")->GetComponent<Pet>();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->GetMaster(), player);
    EXPECT_TRUE(dog->IsFollow());
    player->MoveTo(Vector3(-6, 0, 0));
    world.StepFrames(60 * 10, 1.0f / 60);
    EXPECT_LT(Vector3::Distance(dog->transform().position(), player->GetPosition()), dog->follow_range + 1.0f)
        << "the tamed dog came along";

    ASSERT_TRUE(WalkToAndDo(world, *player, "Horse", "Ride"));
    world.StepFrames(2, 1.0f / 60);
    ASSERT_TRUE(player->IsRiding());
    auto* ride = player->GetComponent<PlayerCharacterRide>();
    ASSERT_NE(ride, nullptr);
    const AnimalRide* horse = ride->GetAnimal();
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(&horse->gameObject(), FarmRoot(world, "Horse"));
    EXPECT_LT(Vector3::Distance(player->transform().position(), horse->GetRideRoot()), 0.1f) << "in the saddle";
    EXPECT_GT(horse->ride_speed, player->move_speed) << "riding outruns a walk";

    ride->StopRide();
    world.StepFrames(2, 1.0f / 60);
    EXPECT_FALSE(player->IsRiding());
    EXPECT_EQ(ride->GetAnimal(), nullptr);
}

}  // namespace
}  // namespace Tillora
