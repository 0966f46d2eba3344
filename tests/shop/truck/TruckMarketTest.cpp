/*
 * Steps a truck station through whole trips on a simulated clock: packs are loaded, a worker walks
 * to be paid, the truck departs and comes back. Each test begins with Open, which writes any saved
 * files, builds the scene and runs past the restore. The tests then advance frame by frame and
 * check that the live objects, the station's file and the stored coins agree. Quit drops the scene
 * but leaves the files, so the next Open sees what a restarted game would find.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "shop/station/Data.h"
#include "shop/station/DataSystem.h"
#include "shop/grid/GridSystem.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/truck/TruckMarket.h"
#include "tests/shop/fixtures/SalesScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::SceneObject;
using platform::StoredSettings;
using platform::Vector3;

namespace {

const Vector3 kTruckPosition(12, 0, 0);

// The tests compare the station's file with this text as a whole, so key spelling and entry order
// matter. TruckFile("0", true) gives the count entry, then the flag entry; without onboarding the
// flag is left out, not written as false.
std::string TruckFile(const std::string& count, bool onboarding = false) {
    std::string text = "[{\"paramaterName\":\"woolPackCount\",\"parameterValue\":\"" + count + "\"}";
    if (onboarding) text += ",{\"paramaterName\":\"onboardingCompleted\",\"parameterValue\":\"true\"}";
    return text + "]";
}

// One 6 per pack, with a comma before each entry but the first: a count of 3 gives
// {"stacks":[6,6,6]}.
std::string CarriedWoolPacks(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ",6" : "6");
    return "{\"stacks\":[" + list + "]}";
}

// The selling scene plus a walkable floor and a truck of capacity 10 at (12, 0, 0): a trigger
// volume, ten cells, a worker that starts at its default place (10, 0, -3) and walks to the cash
// point (6, 0, -3) and the door (11, 0, -3).
struct TruckScene : SalesScene {
    explicit TruckScene(platform::World& w) : SalesScene(w, ShopOptions{12, 12, 0}) {
        // The box is 0.2 high and centred at y -0.1, so its top lies at y 0, the height of the
        // worker and its three points. It reaches from -20 to 20 in x and z, which covers them
        // all.
        SceneObject& floor = world.CreateObject("Floor");
        floor.transform().SetPosition(Vector3(0, -0.1f, 0));
        floor.AddComponent<platform::BoxCollider>().size = Vector3(40, 0.2f, 40);
        floor.AddComponent<platform::NavMeshSurface>();

        SceneObject& truckObject = world.CreateObject("Truck");
        truckObject.transform().SetPosition(kTruckPosition);
        truck = &truckObject.AddComponent<TruckMarket>();
        auto& data = truckObject.AddComponent<Data>();
        // The same name as in folder.Station("Truck"), through which Open and File reach the
        // station's file.
        data.dataName = "Truck";
        data.dataUnit = truck;
        truck->data = &data;
        auto& grid = truckObject.AddComponent<GridSystem>();
        // 5 x 1 x 2 cells make the ten places that the tests expect as the truck's capacity.
        grid.cellSize = Vector3(5, 1, 2);
        grid.startPos = Vector3(-1, 1, 0);
        grid.xSpacing = grid.zSpacing = 0.5f;
        truck->gridSystem = &grid;
        auto& volume = truckObject.AddComponent<platform::BoxCollider>();
        volume.isTrigger = true;
        volume.size = Vector3(3, 2, 3);
        // The controller has a single state and no transitions, so nothing here uses up the
        // trigger and a test can still read it after departure.
        auto truckController = std::make_shared<platform::AnimatorController>();
        truckController->AddTrigger("activate");
        truckController->AddState("Parked");
        truckAnimator = &truckObject.AddComponent<platform::Animator>();
        truckAnimator->SetRuntimeAnimatorController(truckController);
        truck->truckAnimator = truckAnimator;
        exhaust = &world.CreateObject("Exhaust", &truckObject);
        // Starts hidden, so finding it active later shows that the departure switched it on.
        exhaust->SetActive(false);
        truck->exhaustParticle = exhaust;
        SceneObject& moneyPoint = world.CreateObject("MoneyPoint");
        moneyPoint.transform().SetPosition(Vector3(6, 1, -4));
        truck->moneyPoint = &moneyPoint;
        capacityText = &world.CreateObject("CapacityText").AddComponent<platform::Text>();
        truck->capacityText = capacityText;

        worker = &world.CreateObject("Worker");
        worker->transform().SetPosition(Vector3(10, 0, -3));
        agent = &worker->AddComponent<platform::NavMeshAgent>();
        auto workerController = std::make_shared<platform::AnimatorController>();
        workerController->AddBool("Walking").AddFloat("IdleBlendValue", 1).AddState("Idle");
        workerAnimator = &worker->AddComponent<platform::Animator>();
        workerAnimator->SetRuntimeAnimatorController(workerController);
        truck->workerAgent = agent;
        truck->workerAnimator = workerAnimator;
        truck->workerCashPoint = &Point("CashPoint", Vector3(6, 0, -3));
        truck->workerDoorPoint = &Point("DoorPoint", Vector3(11, 0, -3));
        truck->workerDefaultPoint = &Point("DefaultPoint", Vector3(10, 0, -3));

        dataSystem->data.emplace_back(&data);
        // Attached while the scene is built, before the stations are restored, so an event raised
        // by the restore itself is counted too.
        truck->onboardingCompletedEvent.AddListener([this] { ++onboardingEvents; });
    }

    SceneObject& Point(const std::string& name, const Vector3& position) {
        SceneObject& point = world.CreateObject(name);
        point.transform().SetPosition(position);
        return point;
    }
    int LiveMoney() const { return static_cast<int>(world.FindObjectsOfType<LerpMoney>().size()); }

    // These point at objects created in the world; the scene does not delete them, and they must
    // not be used after the world is gone.
    TruckMarket* truck = nullptr;
    platform::Animator* truckAnimator = nullptr;
    platform::Animator* workerAnimator = nullptr;
    platform::NavMeshAgent* agent = nullptr;
    SceneObject* worker = nullptr;
    SceneObject* exhaust = nullptr;
    platform::Text* capacityText = nullptr;
    int onboardingEvents = 0;
};

class TruckMarketTest : public ShopTest {
protected:
    // Files are written before the scene exists because the restore reads them shortly after
    // start. An empty `saved` or a zero `carried` writes nothing, so a file left by an earlier
    // session stays and is what gets restored.
    void Open(const std::string& saved = {}, int carried = 0) {
        if (!saved.empty()) TempDataFolder::Write(folder.Station("Truck"), saved);
        if (carried > 0) TempDataFolder::Write(folder / "StackData.txt", CarriedWoolPacks(carried));
        scene = std::make_unique<TruckScene>(*world);
        RunFor(0.22f);  // the stations are restored 0.2 s after start
    }
    // The scene goes first because it refers to the world's objects. The station's file is not
    // touched here.
    void Quit() {
        scene.reset();
        Restart();
    }
    std::string File() const { return TempDataFolder::Read(folder.Station("Truck")); }
    static int StoredCoins() { return StoredSettings::GetInt("CoinValue", -1); }
    // Steps frames until the condition holds; false when it did not within the time.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds) {
        const double end = world->clock().time + seconds;
        // The condition is tested before the clock, so one that already holds costs no frame, and
        // one that comes true on the last step still counts.
        while (!condition()) {
            if (world->clock().time > end) return false;
            world->Step(0.02f);
        }
        return true;
    }

    std::unique_ptr<TruckScene> scene;
};

// The player brings 12 packs and stays on the truck throughout: ten fill it, and the other two
// show that loading stops during the trip and resumes after it.
TEST_F(TruckMarketTest, TheTenthPackStartsTheTripWhichPaysFiveHundredInTenStepsAndEmptiesTheTruck) {
    Open({}, 12);
    TruckMarket& truck = *scene->truck;
    ASSERT_EQ(scene->stack->currentCapacity, 12);
    scene->PlacePlayer(kTruckPosition);

    ASSERT_TRUE(RunUntil([&] { return truck.currentCapacity == 10; }, 6));
    EXPECT_EQ(scene->capacityText->text, "10/10");
    EXPECT_EQ(File(), TruckFile("10"));
    EXPECT_TRUE(truck.active) << "the worker sets off at once";
    EXPECT_EQ(truck.truckState, TruckState::WorkerMoveCashPoint);
    EXPECT_EQ(scene->stack->currentCapacity, 2);

    // Arrival is judged by the state change; the worker only has to stand within 0.4 of the cash
    // point.
    ASSERT_TRUE(RunUntil([&] { return truck.truckState == TruckState::WorkerPayment; }, 5));
    EXPECT_FALSE(scene->workerAnimator->GetBool("Walking"));
    EXPECT_LT(Vector3::Distance(scene->worker->transform().position(), Vector3(6, 0, -3)), 0.4f);
    const double paymentStart = world->clock().time;
    EXPECT_EQ(File(), TruckFile("0")) << "the load is sold when the payment starts";
    // The stored total jumps from 100 to 600 at once, while the displayed total still has ten
    // steps of 50 to go. A quit in between therefore loses no coins.
    EXPECT_EQ(StoredCoins(), 600) << "and its coins credited then";
    EXPECT_EQ(scene->moneyText->text, "100") << "they are shown as the packs land";

    std::vector<std::string> shown{scene->moneyText->text};
    std::vector<double> landed;
    bool departed = false;
    double departure = 0;
    // Stepped by hand instead of with RunFor, so that each change of the text and the first frame
    // of the departure are caught as they happen.
    while (world->clock().time < paymentStart + 5) {
        world->Step(0.02f);
        // Only changes are recorded. Frames of 0.02 s are shorter than the 0.075 s between
        // landings, so each step of 50 shows up as its own entry.
        if (shown.back() != scene->moneyText->text) {
            shown.push_back(scene->moneyText->text);
            landed.push_back(world->clock().time - paymentStart);
        }
        // The flag keeps these checks to the first frame in Wait, whose time the later waits are
        // measured from. The onboarding entry is in the file by now, though it was not when the
        // payment started.
        if (!departed && truck.truckState == TruckState::Wait) {
            departed = true;
            departure = world->clock().time;
            EXPECT_FALSE(scene->worker->activeSelf());
            EXPECT_TRUE(scene->exhaust->activeSelf());
            EXPECT_TRUE(scene->truckAnimator->GetBool("activate"));
            EXPECT_EQ(scene->worker->transform().localPosition(), Vector3(10, 0, -3));
            EXPECT_EQ(scene->onboardingEvents, 1);
            EXPECT_EQ(File(), TruckFile("0", true));
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "150", "200", "250", "300", "350", "400", "450", "500", "550",
                                               "600"}));
    ASSERT_EQ(landed.size(), 10u);
    // The first landing is due 3.325 s after the payment starts and the tenth 0.675 s later, at
    // 4.0 s, inside the 5 s watched. The tolerance of 0.06 s is three frames.
    EXPECT_NEAR(landed.front(), 2.5 + 0.075 + 0.75, 0.06);
    EXPECT_NEAR(landed.back() - landed.front(), 9 * 0.075, 0.06);
    EXPECT_EQ(scene->LiveMoney(), 0);
    ASSERT_TRUE(departed);

    truck.TruckGo();  // a scene binding while the truck is away changes nothing
    // Runs to 10.1 s after the departure, however much of that the loop above has already used.
    RunFor(static_cast<float>(departure + 10.1 - world->clock().time));
    EXPECT_EQ(truck.currentCapacity, 0);
    EXPECT_EQ(scene->capacityText->text, "0/10");
    EXPECT_EQ(File(), TruckFile("0", true));
    EXPECT_EQ(truck.stack.Count(), 0);
    EXPECT_GE(scene->pool->poolStack.Count(), 10) << "the packs go back to the pool";

    // This reaches 19.6 s after the departure, with the truck still away; the next half second
    // reaches 20.1 s, when it must be back. Together they pin the return to about 20 s.
    RunFor(9.5f);
    EXPECT_EQ(scene->stack->currentCapacity, 2) << "nothing is loaded while the truck is away";
    EXPECT_TRUE(truck.active);
    RunFor(0.5f);
    EXPECT_FALSE(truck.active);
    EXPECT_TRUE(scene->worker->activeSelf());
    EXPECT_FALSE(scene->exhaust->activeSelf());
    EXPECT_EQ(StoredCoins(), 600) << "one trip, one payment";

    // Two packs do not fill the truck, so no second trip begins and the count of 2 stays in the
    // file.
    RunFor(1.0f);
    EXPECT_EQ(truck.currentCapacity, 2) << "back, it takes the player's packs again";
    EXPECT_EQ(scene->stack->currentCapacity, 0);
    EXPECT_EQ(File(), TruckFile("2", true));
}

TEST_F(TruckMarketTest, ASecondTripPaysAgainWithoutTheOnboardingEvent) {
    Open(TruckFile("0", true));
    EXPECT_EQ(scene->onboardingEvents, 1) << "a saved flag invokes the event at restore";
    EXPECT_TRUE(scene->truck->onboardingCompleted);
    EXPECT_FALSE(scene->truck->active);
    // The trip is started directly on an empty truck, and the payment is still the full 500: 100 +
    // 500 = 600.
    scene->truck->TruckGo();
    ASSERT_TRUE(RunUntil([&] { return scene->truck->truckState == TruckState::Wait; }, 10));
    // The last coins land about 4 s after the payment starts, and Wait comes later than that
    // start, so 4 s more is enough for the text to catch up.
    RunFor(4);
    EXPECT_EQ(StoredCoins(), 600);
    EXPECT_EQ(scene->moneyText->text, "600");
    EXPECT_EQ(scene->onboardingEvents, 1);
}

TEST_F(TruckMarketTest, ARestoredFullTruckLaysItsPacksOutAndSetsOffAtOnce) {
    Open(TruckFile("10"));
    TruckMarket& truck = *scene->truck;
    EXPECT_EQ(truck.currentCapacity, 10);
    EXPECT_EQ(scene->capacityText->text, "10/10");
    ASSERT_EQ(truck.stack.Count(), 10);
    // Pack i must sit in cell i, at the cell's origin and in its own default scale, as if it had
    // been loaded by hand.
    for (int i = 0; i < 10; ++i) {
        StackableObject* pack = truck.stack.items[static_cast<size_t>(i)].get();
        EXPECT_EQ(pack->transform().parent(), &truck.gridSystem->transformList[static_cast<size_t>(i)]->transform());
        EXPECT_EQ(pack->transform().localPosition(), Vector3::zero);
        EXPECT_EQ(pack->transform().localScale(), pack->defaultScale);
    }
    EXPECT_TRUE(truck.active);
    EXPECT_EQ(File(), TruckFile("10")) << "a restore writes nothing";
    // The trip is already active after the restore; the walk is checked one frame later.
    world->Step(0.02f);
    EXPECT_TRUE(scene->workerAnimator->GetBool("Walking"));
    EXPECT_LT(Vector3::Distance(scene->agent->destination(), Vector3(6, 0, -3)), 0.1f) << "snapped to the mesh";
}

// A quit anywhere in a trip restarts it at most up to the payment, which is made once.
TEST_F(TruckMarketTest, AQuitDuringATripNeverPaysItTwice) {
    struct Case {
        const char* name;
        TruckState quitAt;
        float after;       // seconds after reaching that state
        int restoredLoad;  // what the restart finds on the truck
        bool restartsTrip;
    };
    // The file keeps 10 until the payment starts and 0 from then on. A quit before that point
    // restores a full truck that sets off again; a quit after it restores an empty one whose coins
    // are already stored.
    const Case cases[] = {
        {"on the way to the cash point", TruckState::WorkerMoveCashPoint, 0.5f, 10, true},
        {"while the money flies", TruckState::WorkerPayment, 1.5f, 0, false},
        {"while the truck is away", TruckState::Wait, 5.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The coins live in the stored settings, so without this the second case would start from
        // the first one's 600.
        StoredSettings::DeleteAll();
        Open(TruckFile("10"));
        ASSERT_TRUE(RunUntil([&] { return scene->truck->truckState == c.quitAt; }, 10));
        RunFor(c.after);
        Quit();

        // No text is passed, so the restore reads the file just as the interrupted session left
        // it.
        Open();
        EXPECT_EQ(scene->truck->currentCapacity, c.restoredLoad);
        EXPECT_EQ(scene->truck->active, c.restartsTrip);
        // Long enough for a restarted trip to walk, pay and return; a second payment would show
        // here as 1100.
        RunFor(26);
        EXPECT_EQ(StoredCoins(), 600);
        EXPECT_EQ(scene->moneyText->text, "600");
        EXPECT_EQ(scene->truck->currentCapacity, 0);
        EXPECT_FALSE(scene->truck->active);
        // Only the count is looked for, because whether the onboarding flag is present can depend
        // on how far the trip got.
        EXPECT_NE(File().find("\"woolPackCount\",\"parameterValue\":\"0\""), std::string::npos);
        Quit();
        std::filesystem::remove(folder.Station("Truck"));
    }
}

}  // namespace
