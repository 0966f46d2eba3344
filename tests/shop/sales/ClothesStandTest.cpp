/*
 * Checks a clothes stand from several sides: the status its garment count gives it, what it
 * restores from a saved station file, how the player stocks it, how serving empties it, and which
 * stands the controller offers to customers. A stand reads its file only once the world runs, so
 * the tests that need restored stock write the file first and then run 0.22 s before they look.
 * Results are read from the stand, from the controller and from the station file, which is
 * compared as exact text.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "shop/production/Clothes.h"
#include "shop/sales/ClothesStand.h"
#include "shop/sales/Customer.h"
#include "shop/grid/GridSystem.h"
#include "shop/stack/LerpObject.h"
#include "shop/sales/StandsController.h"
#include "tests/shop/fixtures/SalesScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

const Vector3 kStandAt(8, 0, 0);

// Saved text of a station that holds a garment count and nothing else. The key is spelled
// "paramaterName" in the data itself, so the spelling has to stay as it is for the text to match.
std::string Count(const std::string& count) {
    return "[{\"paramaterName\":\"productCount\",\"parameterValue\":\"" + count + "\"}]";
}

class ClothesStandTest : public ShopTest {
protected:
    ClothesStandTest() : scene(*world) {}
    // An empty saved text writes no file, which sets up a stand that was never saved. The listener
    // copies the name, because the reference passed in may be gone by the time the event fires.
    ClothesStand& Stand(const std::string& name, const std::string& saved = {}, int capacity = 4) {
        if (!saved.empty()) TempDataFolder::Write(folder.Station(name), saved);
        ClothesStand& stand = scene.AddStand(name, StackType::TShirt, capacity, kStandAt);
        stand.onboardingCompletedEvent.AddListener([this, name] { ++onboardingEvents[name]; });
        return stand;
    }
    Customer& SomeCustomer() { return world->CreateObject("Customer").AddComponent<Customer>(); }
    std::string File(const std::string& name) const { return TempDataFolder::Read(folder.Station(name)); }

    SalesScene scene;
    // Completed events by stand name; reading a name that never fired gives 0.
    std::map<std::string, int> onboardingEvents;
};

TEST_F(ClothesStandTest, TheStatusFollowsTheCountUnlessACustomerIsOnTheWay) {
    struct Case {
        StandStatus before;
        bool customer;
        int count;
        StandStatus after;
    };
    // Without a customer the count alone decides: above zero gives Available, zero or less gives
    // Busy. With a customer the status stays as it was, so Busy with 3 garments remains Busy and
    // Available with 2 remains Available.
    const std::vector<Case> cases = {
        {StandStatus::Available, false, 0, StandStatus::Busy},     {StandStatus::Available, false, -1, StandStatus::Busy},
        {StandStatus::Busy, false, 3, StandStatus::Available},     {StandStatus::Busy, true, 3, StandStatus::Busy},
        {StandStatus::Available, true, 2, StandStatus::Available}, {StandStatus::Busy, true, 0, StandStatus::Busy},
    };
    ClothesStand& stand = Stand("Stand");
    Customer& customer = SomeCustomer();
    for (const Case& c : cases) {
        // Both fields must be set before the count, since the setter works from them. All rows
        // share one stand, so each row overwrites what the last one left.
        stand.standStatus = c.before;
        stand.currentCustomer = c.customer ? &customer : nullptr;
        stand.SetCurrentProductCapacity(c.count);
        EXPECT_EQ(stand.standStatus, c.after) << "count " << c.count << (c.customer ? " with" : " without") << " customer";
        // The count is stored as given, without clamping: -1 reads back as -1.
        EXPECT_EQ(stand.CurrentProductCapacity(), c.count);
    }
}

TEST_F(ClothesStandTest, TheRestoreShowsTheSavedGarmentsSetsTheStatusAndRegistersInOrder) {
    ClothesStand& three = Stand("Three", "[{\"paramaterName\":\"productCount\",\"parameterValue\":\"3\"},"
                                         "{\"paramaterName\":\"onboardingCompleted\",\"parameterValue\":\"true\"}]");
    ClothesStand& empty = Stand("Empty", Count("0"));
    ClothesStand& fresh = Stand("Fresh");
    RunFor(0.22f);

    EXPECT_EQ(three.standStatus, StandStatus::Available);
    ASSERT_EQ(three.stack.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        StackableObject* garment = three.stack.items[static_cast<size_t>(i)].get();
        EXPECT_EQ(garment->stackType, StackType::TShirt);
        // Garment i hangs under grid cell i with no offset, so stack order and cell order have to
        // agree.
        EXPECT_EQ(garment->transform().parent(), &three.gridSystem->transformList[static_cast<size_t>(i)]->transform());
        EXPECT_EQ(garment->transform().localPosition(), Vector3::zero);
        EXPECT_TRUE(garment->col->isTrigger);
    }
    // A saved "true" fires the completed event during the restore, once.
    EXPECT_EQ(onboardingEvents["Three"], 1);
    EXPECT_TRUE(three.onboardingCompleted);
    EXPECT_EQ(empty.standStatus, StandStatus::Busy);
    // With no saved count the stand stays Available although it holds nothing, while a saved 0
    // makes it Busy. Available therefore does not mean that there is something to sell.
    EXPECT_EQ(fresh.standStatus, StandStatus::Available);
    EXPECT_EQ(fresh.CurrentProductCapacity(), 0);
    ASSERT_EQ(scene.stands->activeClothesStands.size(), 3u);
    // The controller lists the stands in the order they were added.
    EXPECT_EQ(scene.stands->activeClothesStands[0].get(), &three);
    EXPECT_EQ(scene.stands->activeClothesStands[2].get(), &fresh);
    // Restoring writes nothing: a stand without a file still has none afterwards.
    EXPECT_FALSE(TempDataFolder::Exists(folder.Station("Fresh")));
}

TEST_F(ClothesStandTest, ThePlayerStocksGarmentsOfTheStandsTypeOnePerFlight) {
    // The two entries of the stand's type are handed over; the other two are still carried at the
    // end, in their old order.
    TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[2,6,2,1]}");
    ClothesStand& stand = Stand("Stand");
    int loaded = 0;
    stand.clothesLoaded.AddListener([&] { ++loaded; });
    RunFor(0.22f);
    scene.PlacePlayer(kStandAt);
    world->Step(0.02f);
    // One step after the player arrives, the count, the file and the completed event have already
    // changed, so they follow the handing over and not the landing.
    EXPECT_EQ(File("Stand"), "[{\"paramaterName\":\"onboardingCompleted\",\"parameterValue\":\"true\"},"
                             "{\"paramaterName\":\"productCount\",\"parameterValue\":\"1\"}]");
    EXPECT_EQ(onboardingEvents["Stand"], 1);
    RunFor(0.3f);
    EXPECT_EQ(stand.CurrentProductCapacity(), 1) << "the next waits for the flight";
    // At about 0.32 s the count is still 1 and at about 0.42 s it is 2, so the second garment
    // leaves between those times.
    RunFor(0.1f);
    EXPECT_EQ(stand.CurrentProductCapacity(), 2);
    RunFor(1.0f);
    EXPECT_EQ(scene.CarriedTypes(), (std::vector<StackType>{StackType::WoolPack, StackType::Pants}));
    EXPECT_EQ(File("Stand"), "[{\"paramaterName\":\"onboardingCompleted\",\"parameterValue\":\"true\"},"
                             "{\"paramaterName\":\"productCount\",\"parameterValue\":\"2\"}]");
    EXPECT_EQ(onboardingEvents["Stand"], 1);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(stand.stack.items[1]->transform().position(), stand.gridSystem->transformList[1]->transform().position());
}

TEST_F(ClothesStandTest, ServingFreesTheStandWhileGarmentsRemainAndPoolsTheGarment) {
    ClothesStand& stand = Stand("Stand", Count("2"));
    RunFor(0.22f);
    Customer& customer = SomeCustomer();
    stand.currentCustomer = &customer;
    stand.standStatus = StandStatus::Busy;
    platform::SceneObject& bag = world->CreateObject("Bag");
    bag.transform().SetPosition(Vector3(6, 1, 0));
    // Kept from before the serving, because the garment then leaves the stand's stack but lives on
    // in the pool.
    StackableObject* top = stand.stack.items[1].get();

    EXPECT_TRUE(stand.ConsumeProduct(bag));
    EXPECT_EQ(stand.standStatus, StandStatus::Available);
    EXPECT_FALSE(stand.currentCustomer);
    EXPECT_EQ(File("Stand"), Count("1"));
    // The grid index follows the garments left, so the next one stocked goes to the cell just
    // freed.
    EXPECT_EQ(stand.gridSystem->index, 1);
    RunFor(0.34f);
    EXPECT_FALSE(top->gameObject().activeSelf()) << "back in the pool";
    EXPECT_EQ(top->transform().position(), Vector3(6, 1, 0));

    EXPECT_TRUE(stand.ConsumeProduct(bag));
    EXPECT_EQ(stand.standStatus, StandStatus::Busy) << "empty";
    EXPECT_EQ(File("Stand"), Count("0"));
    // Serving from an empty stand is refused and leaves the saved count at 0 instead of taking it
    // below.
    EXPECT_FALSE(stand.ConsumeProduct(bag));
    EXPECT_EQ(File("Stand"), Count("0"));
}

TEST_F(ClothesStandTest, OnlyAvailableStandsWithGarmentsAreChosenAndEachOfThemIs) {
    ClothesStand& never = Stand("Never");  // Available, but never stocked
    ClothesStand& two = Stand("Two", Count("2"));
    ClothesStand& taken = Stand("Taken", Count("2"));
    ClothesStand& one = Stand("One", Count("1"));
    RunFor(0.22f);
    taken.standStatus = StandStatus::Busy;
    ASSERT_EQ(never.standStatus, StandStatus::Available);

    EXPECT_TRUE(scene.stands->CheckAvailableStands());
    // A fixed seed makes the 200 draws the same on every run.
    platform::Random::InitState(7);
    std::map<ClothesStand*, int> chosen;
    for (int i = 0; i < 200; ++i) ++chosen[scene.stands->GetAvailableStands()];
    // Two keys mean that neither the unstocked stand, the busy one nor a null was ever returned.
    // This is checked before the lookups below, because operator[] would add a missing key.
    EXPECT_EQ(chosen.size(), 2u);
    // An even draw gives each stand about 100 of 200, so 60 leaves room for chance but catches a
    // choice that favours one stand.
    EXPECT_GT(chosen[&two], 60);
    EXPECT_GT(chosen[&one], 60);

    two.standStatus = StandStatus::Busy;
    // Without a customer a count of 0 also turns this stand Busy, so the only Available stand left
    // is the one without garments.
    one.SetCurrentProductCapacity(0);
    EXPECT_FALSE(scene.stands->CheckAvailableStands());
    EXPECT_EQ(scene.stands->GetAvailableStands(), nullptr);
    // A garment type is still returned when no stand can serve.
    EXPECT_EQ(scene.stands->GetRandomClothesType(), StackType::TShirt);
}

}  // namespace
