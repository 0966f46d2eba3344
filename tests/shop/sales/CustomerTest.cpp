/*
 * Follows customers from a stand, where they take a garment, to the register, where they pay, and
 * on to the exit, where they return to a pool for reuse. CustomerTest opens a whole shop, lets the
 * manager send the customer and watches states and files while the world steps. CustomerStepTest
 * takes a customer out of the pool itself, switches its agent off and calls the state check at
 * chosen points, which pins the arrival distances without any walking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/Rig.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "shop/sales/CashRegister.h"
#include "shop/sales/ClothesStand.h"
#include "shop/sales/Customer.h"
#include "shop/sales/CustomerManager.h"
#include "shop/sales/CustomerRandomizer.h"
#include "shop/money/LerpMoney.h"
#include "tests/shop/fixtures/SalesScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

const Vector3 kStandAt(8, 0, 0);  // customers are served at (6, 0, 0)

// The register's file is compared as exact text, so the order of the two entries matters as much
// as their values.
std::string RegisterFile(const std::string& count) {
    return "[{\"paramaterName\":\"moneyCount\",\"parameterValue\":\"" + count +
           "\"},{\"paramaterName\":\"onboardingCompleted\",\"parameterValue\":\"true\"}]";
}

class CustomerTest : public ShopTest {
protected:
    // The stock is written before the stand exists, so that the stand finds it when it restores. A
    // test that opens the shop more than once has to reset scene first: make_unique builds the new
    // scene before the assignment destroys the old one.
    void Open(const std::string& stock, CustomerOptions options = {}) {
        TempDataFolder::Write(folder.Station("Stand"),
                              "[{\"paramaterName\":\"productCount\",\"parameterValue\":\"" + stock + "\"}]");
        scene = std::make_unique<SalesScene>(*world);
        stand = &scene->AddStand("Stand", StackType::TShirt, 4, kStandAt);
        scene->AddShopFloor(options);
    }
    std::vector<Customer*> Shown() const { return world->FindObjectsOfType<Customer>(); }
    // Gives an empty text while the register has no file, so that "not saved yet" can be compared
    // like any other content.
    std::string RegisterText() const {
        const std::string file = folder.Station("CashRegister");
        return TempDataFolder::Exists(file) ? TempDataFolder::Read(file) : "";
    }
    // Steps until the customer has been pooled again, or the time runs out.
    void RunUntilPooled(float most) {
        const double end = world->clock().time + most;
        while (world->clock().time < end && scene->customers->customersPool.Empty()) world->Step(0.02f);
    }

    // Built in Open and not with the fixture, because the stock file has to come first and because
    // a test may drop the scene and restart the world.
    std::unique_ptr<SalesScene> scene;
    ClothesStand* stand = nullptr;
};

TEST_F(CustomerTest, ACustomerTakesAGarmentPaysTwoPacksAndWaitsInThePool) {
    Open("1");
    RunFor(1.9f);
    EXPECT_TRUE(Shown().empty()) << "the first try ran before the stand was restored";
    EXPECT_EQ(stand->standStatus, StandStatus::Available);
    // The next try to send a customer falls between 1.9 and 2.02 s. By then the stand has restored
    // its one garment and can be chosen.
    RunFor(0.12f);
    ASSERT_EQ(Shown().size(), 1u);
    Customer& customer = *Shown()[0];
    EXPECT_EQ(stand->standStatus, StandStatus::Busy);
    EXPECT_EQ(stand->currentCustomer.get(), &customer);
    EXPECT_TRUE(customer.active);

    // Each list starts with the present value, and the loop adds an entry only when the value
    // changes. The lists therefore hold the order of changes, however many steps each state lasts.
    std::vector<CustomerState> states{customer.customerState};
    std::vector<std::string> files{RegisterText()};
    std::vector<double> fileTimes{world->clock().time};
    bool bagWhilePaying = false;
    const double end = world->clock().time + 30;
    // Ends when the customer is back in the pool, or after 30 s so that a stuck customer fails the
    // checks below instead of hanging the test.
    while (world->clock().time < end && scene->customers->customersPool.Empty()) {
        world->Step(0.02f);
        if (customer.customerState != states.back()) states.push_back(customer.customerState);
        if (RegisterText() != files.back()) {
            files.push_back(RegisterText());
            fileTimes.push_back(world->clock().time);
        }
        // Overwritten at every step in Payment, so it ends up with the value from the last of
        // them.
        if (customer.customerState == CustomerState::Payment) bagWhilePaying = customer.bag->activeSelf();
    }
    // The closing GoStand is not a second visit: it is the state a pooled customer is put back to,
    // seen in the step that ends the loop.
    EXPECT_EQ(states, (std::vector<CustomerState>{CustomerState::GoStand, CustomerState::WaitOrder,
                                                  CustomerState::GoRegister, CustomerState::Payment,
                                                  CustomerState::Exit, CustomerState::GoStand}));
    // The packs are saved one at a time: no file, then 1, then 2.
    ASSERT_EQ(files, (std::vector<std::string>{"", RegisterFile("1"), RegisterFile("2")}));
    // The times are read once per step of 0.02 s, so the measured gap can be one step off; the
    // extra 0.001 covers rounding.
    EXPECT_NEAR(fileTimes[2] - fileTimes[1], 0.25, 0.021);
    EXPECT_TRUE(bagWhilePaying);

    EXPECT_EQ(stand->CurrentProductCapacity(), 0);
    // The last garment is gone, so the stand stays Busy although its customer has left.
    EXPECT_EQ(stand->standStatus, StandStatus::Busy);
    ASSERT_EQ(scene->customers->customersPool.Count(), 1);
    EXPECT_EQ(scene->customers->customersPool.items[0].get(), &customer);
    EXPECT_FALSE(customer.gameObject().activeSelf());
    EXPECT_FALSE(customer.active);
    EXPECT_FALSE(customer.bag->activeSelf());
    EXPECT_EQ(customer.rig->weight, 0);
    EXPECT_EQ(scene->cashRegister->currentCapacity, 2);
}

// The served point and the exit sit a little above the mesh, or the agent stops 0.4 short:
// the walks still end.
TEST_F(CustomerTest, WalksEndAboveTheMeshAndWithAStoppingDistanceAsLongAsTheArrivalDistance) {
    struct Case {
        const char* name;
        float height;
        float stoppingDistance;
    };
    // A stop at 0.4 lies outside both limits that the step tests pin, less than 0.4 at the stand
    // and 0.3 at the exit, so the walk must still be brought to an end. The height of 0.6 must not
    // count as distance.
    for (const Case& c : {Case{"points above the mesh", 0.6f, 0.0f}, Case{"stopping distance 0.4", 0.0f, 0.4f},
                          Case{"both", 0.6f, 0.4f}}) {
        SCOPED_TRACE(c.name);
        Open("1", CustomerOptions{c.stoppingDistance});
        // Moved after Open, which creates these points, and before the first customer is sent at
        // about 2 s.
        stand->customerTargetPosition->transform().SetPosition(Vector3(6, c.height, 0));
        scene->exit->transform().SetPosition(Vector3(0, c.height, -16));
        RunFor(2.02f);
        RunUntilPooled(40);
        EXPECT_EQ(scene->customers->customersPool.Count(), 1);
        EXPECT_EQ(RegisterText(), RegisterFile("2"));
        // The scene is built on the world, so it goes before the world is restarted. The data
        // folder goes too, or the next case would find the two packs this one saved and could not
        // end at exactly 2.
        scene.reset();
        Restart();
        std::filesystem::remove_all(folder.Path() + "/Data");
    }
}

class CustomerStepTest : public ShopTest {
protected:
    // Takes the customer by hand before the manager would send one. A customer fresh from the pool
    // has no stand, so the fields that a visit needs are filled in here.
    CustomerStepTest() : scene(*world) {
        stand = &scene.AddStand("Stand", StackType::TShirt, 4, kStandAt);
        scene.AddShopFloor();
        RunFor(0.22f);
        customer = scene.customers->PopCustomer();
        customer->agent->SetEnabled(false);  // stands still where the test puts it
        customer->transform().SetParent(nullptr, true);  // world positions exact, not through the spawn point
        customer->currentStand = stand;
        customer->registerTarget = scene.paymentPoint;
        customer->active = true;
    }
    // Sets the state, places the customer at an offset from the target and runs one state check.
    // No time passes, so the result depends on the distance alone.
    void At(CustomerState state, const Vector3& target, const Vector3& offset) {
        customer->customerState = state;
        customer->transform().SetPosition(target + offset);
        customer->CheckCustomerState();
    }

    SalesScene scene;
    ClothesStand* stand = nullptr;
    Customer* customer = nullptr;
};

TEST_F(CustomerStepTest, ArrivalIsMeasuredAcrossWithTheEdgesAsTheStatesSetThem) {
    struct Case {
        CustomerState state;
        Vector3 offset;
        CustomerState after;
    };
    // Each edge offset runs along an axis on which its target sits at 0, so it is exact.
    const Vector3 up(0, 3, 0);
    // The stand needs less than 0.4, so 0.4 itself is not an arrival and 0.39 is. The register
    // accepts 1.0 itself but not 1.01. Height is left out: 0.3 across and 3 up still arrives at
    // the stand.
    const std::vector<Case> cases = {
        {CustomerState::GoStand, Vector3(0, 0, 0.4f), CustomerState::GoStand},
        {CustomerState::GoStand, Vector3(0, 0, 0.39f), CustomerState::WaitOrder},
        {CustomerState::GoStand, Vector3(0, 0, 0.3f) + up, CustomerState::WaitOrder},
        {CustomerState::GoRegister, Vector3(1.0f, 0, 0), CustomerState::Payment},
        {CustomerState::GoRegister, Vector3(0, 0, 1.01f), CustomerState::GoRegister},
        {CustomerState::GoRegister, Vector3(-1.0f, 0, 0) + up, CustomerState::Payment},
    };
    for (const Case& c : cases) {
        const platform::SceneObject* target =
            c.state == CustomerState::GoStand ? stand->customerTargetPosition.get() : scene.paymentPoint;
        At(c.state, target->transform().position(), c.offset);
        EXPECT_EQ(customer->customerState, c.after)
            << static_cast<int>(c.state) << " at " << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
        // Ends whatever routine an arrival started, so that it cannot carry over into the next
        // row.
        customer->StopAllRoutines();
    }
}

TEST_F(CustomerStepTest, TheExitPoolsTheCustomerAtThreeTenthsAcross) {
    At(CustomerState::Exit, scene.exit->transform().position(), Vector3(0.31f, 0, 0));
    EXPECT_TRUE(scene.customers->customersPool.Empty());
    // The limit includes 0.3 itself, while 0.31 is still too far, and the height of 2 is ignored
    // here as well.
    At(CustomerState::Exit, scene.exit->transform().position(), Vector3(0.3f, 2, 0));
    EXPECT_EQ(scene.customers->customersPool.Count(), 1);
    EXPECT_FALSE(customer->gameObject().activeSelf());
}

TEST_F(CustomerStepTest, ThePoolHandsOutTheLongestWaitingCustomerResetAndRecoloured) {
    // The pool is empty at this point, so a second customer comes out of it.
    Customer* second = scene.customers->PopCustomer();
    ASSERT_NE(second, customer);
    // Leaves the marks of a finished visit, so that the checks after the next pop show each of
    // them being reset.
    customer->bag->SetActive(true);
    customer->rig->weight = 1;
    customer->customerState = CustomerState::Exit;
    auto material = customer->GetComponent<CustomerRandomizer>()->customerRenderer->material();
    // White is not a colour the tops are given, so finding blue later proves that the colours were
    // drawn again.
    material->SetColor("_TopsColor", platform::Color::white);
    // Pushed first and therefore handed out first: the pool works as a queue, not as a stack.
    scene.customers->PushCustomer(*customer);
    scene.customers->PushCustomer(*second);
    EXPECT_TRUE(customer->agent->isStopped);

    Customer* again = scene.customers->PopCustomer();
    EXPECT_EQ(again, customer);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_FALSE(again->agent->isStopped);
    EXPECT_EQ(again->customerState, CustomerState::GoStand);
    EXPECT_FALSE(again->bag->activeSelf());
    EXPECT_EQ(again->rig->weight, 0);
    EXPECT_FALSE(again->currentStand);
    EXPECT_EQ(material->GetColor("_TopsColor"), platform::Color::blue) << "new colours when shown";
    EXPECT_EQ(scene.customers->customersPool.Count(), 1);
    EXPECT_EQ(scene.customers->customersPool.items[0].get(), second);
}

TEST_F(CustomerStepTest, ColoursGoOnTheCustomersOwnMaterial) {
    auto* colours = customer->GetComponent<CustomerRandomizer>();
    auto* body = colours->customerRenderer.get();
    const auto shared = body->sharedMaterial();
    const platform::Color hair = body->material()->GetColor("_HairColor");
    EXPECT_TRUE(hair == platform::Color::red || hair == platform::Color::green);
    EXPECT_EQ(body->material()->GetColor("_TopsColor"), platform::Color::blue);
    const platform::Color pants = body->material()->GetColor("_PantsColor");
    EXPECT_TRUE(pants == platform::Color::yellow || pants == platform::Color::cyan || pants == platform::Color::magenta);
    Customer* other = scene.customers->PopCustomer();
    // Each customer has a material of its own; with a shared one, colouring a customer would
    // recolour the others too.
    EXPECT_NE(other->GetComponent<CustomerRandomizer>()->customerRenderer->material(), body->material());
    (void)shared;
}

TEST_F(CustomerStepTest, ActivationMakesTheStandBusyAndDrawsAnIdlePose) {
    // With garments and no customer the stand becomes Available, so the Busy checked below can
    // only come from Activate.
    stand->SetCurrentProductCapacity(2);
    ASSERT_EQ(stand->standStatus, StandStatus::Available);
    // The pose is drawn at random, so it is sampled twenty times; each draw has to be one of the
    // three blend steps.
    for (int i = 0; i < 20; ++i) {
        customer->Activate();
        EXPECT_TRUE(customer->blendValue == 0.0f || customer->blendValue == 0.5f || customer->blendValue == 1.0f);
    }
    EXPECT_EQ(stand->standStatus, StandStatus::Busy);
    EXPECT_TRUE(customer->active);
}

}  // namespace
