#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tillora/fixtures/GardenWorld.h"
#include "tests/tillora/world/fixtures/HenYard.h"

namespace Tillora {
namespace {

using fixtures::HenYard;
using platform::Vector3;

// One chick's life over game days, saved and loaded between the days: it is not hungry on the day
// it is born, eats once a day from the hay, grows into a hen with its own uid after its meal and
// two days, and the hen lays an egg after its own meal and day that waits on it through a reload.
TEST(AnimalLivestock, EatsGrowsAndProducesAcrossSavesAndReloadsOfGameDays) {
    HenYard y;
    fixtures::FakePlayerCharacter player(0);
    fixtures::FakeInventory inventory(0);
    y.w.Start();
    Character* chick = Character::Create(*y.chick, Vector3::zero);
    ASSERT_NE(chick, nullptr);
    const std::string chick_uid = chick->GetUID();
    y.w.g.Run(3);
    ASSERT_NE(HenYard::Only(), nullptr);
    EXPECT_EQ(y.Hay(), 5) << "not hungry on the day it was born";
    EXPECT_FLOAT_EQ(y.Data().GetCustomFloat(chick_uid + "_eat_time"), 1);
    EXPECT_FLOAT_EQ(y.Data().GetCustomFloat(chick_uid + "_grow_time"), 1);

    ASSERT_TRUE(y.Reload());
    y.Data().day = 2;
    ASSERT_TRUE(y.w.RunUntil(8, [&] { return y.Hay() == 4; })) << "hungry the next day";
    y.w.g.Run(3);
    EXPECT_EQ(y.Hay(), 4) << "one meal a day";
    ASSERT_NE(HenYard::Only(), nullptr);
    EXPECT_EQ(HenYard::Only()->GetUID(), chick_uid) << "two days to grow";
    EXPECT_EQ(HenYard::Only()->GetEatCount(), 1);

    ASSERT_TRUE(y.Reload());
    ASSERT_NE(HenYard::Only(), nullptr);
    EXPECT_EQ(HenYard::Only()->GetEatCount(), 1) << "the meal is kept by the save";
    EXPECT_EQ(y.Hay(), 4);
    y.Data().day = 3;
    ASSERT_TRUE(y.w.RunUntil(3, [&] { return Character::GetByUID(chick_uid) == nullptr; })) << "grows on day 3";
    y.w.g.Run(0.1f);
    AnimalLivestock* hen = HenYard::Only();
    ASSERT_NE(hen, nullptr);
    EXPECT_EQ(hen->character->data.get(), y.hen.get());
    const std::string hen_uid = hen->GetUID();
    EXPECT_NE(hen_uid, chick_uid);
    EXPECT_LT(Vector3::Distance(hen->transform().position(), Vector3::zero), 1.5f) << "where the chick stood";
    EXPECT_EQ(y.Data().GetCharacter(chick_uid), nullptr);
    EXPECT_NE(y.Data().GetCharacter(hen_uid), nullptr);
    // Growth writes its reset under the uid that went away.
    EXPECT_TRUE(y.Data().HasCustomInt(chick_uid + "_eat"));
    EXPECT_EQ(y.Data().GetCustomInt(chick_uid + "_eat"), 0);
    EXPECT_FLOAT_EQ(y.Data().GetCustomFloat(chick_uid + "_grow_time"), 3);
    EXPECT_FLOAT_EQ(y.Data().GetCustomFloat(hen_uid + "_eat_time"), 3) << "the hen waits its own day";
    EXPECT_FALSE(hen->HasProduct());

    ASSERT_TRUE(y.Reload());
    ASSERT_EQ(Character::GetAll().size(), 1u) << "only the grown animal comes back";
    const int hay = y.Hay();
    y.Data().day = 4;
    ASSERT_TRUE(y.w.RunUntil(8, [] { return HenYard::Only() && HenYard::Only()->HasProduct(); }));
    EXPECT_EQ(y.Hay(), hay - 1);
    EXPECT_EQ(HenYard::Only()->GetEatCount(), 0) << "laying clears the meals";
    EXPECT_FLOAT_EQ(y.Data().GetCustomFloat(hen_uid + "_grow_time"), 4);

    ASSERT_TRUE(y.Reload());
    hen = HenYard::Only();
    ASSERT_NE(hen, nullptr);
    EXPECT_EQ(hen->GetUID(), hen_uid);
    EXPECT_EQ(hen->GetProductCount(), 1) << "the egg waits through the reload";
    hen->CollectProduct(player);
    EXPECT_EQ(inventory.held["egg"], 1);
    EXPECT_FALSE(hen->HasProduct());
    hen->CollectProduct(player);
    EXPECT_EQ(inventory.held["egg"], 1) << "nothing waits";
}

// Hours: the meal stamp is the exact total, the growth stamp the nearest whole hour with halves
// going to the even hour; a clock finishes only once the total passes stamp + duration.
TEST(AnimalLivestock, HourClocksStampTheMealExactlyAndGrowthOnTheEvenWholeHour) {
    HenYard y(TimeType::GameHours);
    y.w.Start();
    y.Data().day = 2;
    y.Data().day_time = 6.5f;   // 30.5 hours in all
    Character* body = Character::Create(*y.hen, Vector3::zero);
    ASSERT_NE(body, nullptr);
    y.w.g.world.Step(0.001f);
    AnimalLivestock* hen = HenYard::Only();
    ASSERT_NE(hen, nullptr);
    const std::string uid = hen->GetUID();
    EXPECT_NEAR(y.Data().GetCustomFloat(uid + "_eat_time"), 30.5f, 0.01f);
    EXPECT_FLOAT_EQ(y.Data().GetCustomFloat(uid + "_grow_time"), 30);

    struct Stamp {
        float day_time;   // of day 2
        float grow_stamp;
    };
    for (const Stamp& c : std::vector<Stamp>{{5.5f, 30}, {7.5f, 32}, {6.4f, 30}, {6.6f, 31}}) {
        y.Data().day_time = c.day_time;
        hen->ResetGrowTime();
        EXPECT_FLOAT_EQ(y.Data().GetCustomFloat(uid + "_grow_time"), c.grow_stamp) << c.day_time;
    }

    y.Data().day_time = 6.5f;
    hen->ResetGrowTime();
    hen->grow_time = 48;
    y.Data().day = 4;
    y.Data().day_time = 6;   // 78: the end itself is not past it
    EXPECT_FALSE(hen->GrowTimeFinished());
    y.Data().day_time = 6.1f;
    EXPECT_TRUE(hen->GrowTimeFinished());
}

// Without a uid no clock finishes and nothing is stored: such an animal never eats or lays.
TEST(AnimalLivestock, AnAnimalWithoutUidNeverFinishesAClockAndStoresNothing) {
    HenYard y;
    y.w.Start();
    Character* body = Character::CreateBuildMode(*y.hen, Vector3::zero);
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->HasUID());
    y.w.g.Run(0.1f);
    auto* hen = body->GetComponent<AnimalLivestock>();
    ASSERT_NE(hen, nullptr);
    y.Data().day = 50;
    EXPECT_FALSE(hen->EatTimeFinished());
    EXPECT_FALSE(hen->ProduceTimeFinished());
    hen->item_collect_type = LivestockProduceType::CollectAction;
    hen->ProduceItem();
    EXPECT_FALSE(hen->HasProduct());
    y.w.g.Run(2);
    EXPECT_EQ(y.Hay(), 5);
}

// Each product restarts the growth clock and clears the meals; the waiting products stop at the cap.
TEST(AnimalLivestock, WaitingProductsStopAtTheCapAndEachCollectionGivesOne) {
    HenYard y;
    fixtures::FakePlayerCharacter player(0);
    fixtures::FakeInventory inventory(0);
    y.w.Start();
    ASSERT_NE(Character::Create(*y.hen, Vector3::zero), nullptr);
    y.w.g.Run(0.1f);
    AnimalLivestock* hen = HenYard::Only();
    ASSERT_NE(hen, nullptr);
    for (int i = 0; i < 3; ++i) hen->ProduceItem();
    EXPECT_EQ(hen->GetProductCount(), 2);
    for (int i = 0; i < 3; ++i) hen->CollectProduct(player);
    EXPECT_EQ(inventory.held["egg"], 2);
    EXPECT_EQ(hen->GetProductCount(), 0);
}

}  // namespace
}  // namespace Tillora
