/*
 * Checks the farm's scene data against what the shop's code relies on, so that a bad edit to the
 * scene fails here with the name of the object at fault. Some tests only inspect the loaded
 * objects: station names, tutorial steps and places on the navigation mesh. Others drive the
 * player by joystick or finger and measure the outcome. Most gather their subjects by type through
 * AllOf, so objects added to the scene later are checked as well, and lower bounds on the counts
 * keep a test from passing on an empty scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/input/InputDriver.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/paint/PaintBrush.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "shop/sales/CashRegister.h"
#include "shop/production/ClothesProducerStorage.h"
#include "shop/sales/ClothesStand.h"
#include "shop/sales/CustomerManager.h"
#include "shop/station/Data.h"
#include "shop/sheep/Fur.h"
#include "shop/station/DataSystem.h"
#include "shop/GameManager.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/onboarding/OnboardingManager.h"
#include "shop/onboarding/OnboardingObject.h"
#include "shop/sheep/Sheep.h"
#include "shop/tools/ToolParent.h"
#include "shop/truck/TruckMarket.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

using platform::Vector2;
using platform::Vector3;

// What the values set in the farm's scene file must hold for the shop to work, checked on the loaded scene.
class FarmSceneCheck : public FarmTest {
protected:
    template <class T>
    std::vector<T*> AllOf() {  // hidden ones too
        std::vector<T*> out;
        // Searches down from every root object of the world, so no object names are needed and the
        // caller gets the components grouped by root.
        for (platform::SceneObject* root : world->roots()) {
            for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
        }
        return out;
    }
};

TEST_F(FarmSceneCheck, TheJoystickWalksThePlayerAlongTheGround) {
    Load();
    const Vector3 start = PlayerPosition();
    Stick(Vector2(0, -1));  // the camera looks along +z: down on the stick walks toward it
    RunFor(1.0f, kFrame);
    Stick(Vector2::zero);
    // A short run after the stick is released lets the player come to rest before the distance is
    // measured.
    RunFor(0.2f, kFrame);
    const Vector3 moved = PlayerPosition() - start;
    // One second at speed 6 toward the camera makes z change by -6; the margin of 0.5 allows for
    // starting and stopping.
    EXPECT_NEAR(moved.z, -6.0f, 0.5f) << "the player's speed is 6";
    EXPECT_NEAR(moved.x, 0.0f, 0.05f);
    EXPECT_NEAR(PlayerPosition().y, 0.0f, 0.05f) << "it stays on the ground";
}

TEST_F(FarmSceneCheck, EveryStationFileNameIsUniqueAndEveryStationIsRestored) {
    Load();
    std::set<std::string> names;
    std::set<const Data*> listed;
    for (const auto& data : DataSystem::Instance->data) {
        ASSERT_TRUE(data) << "a listed station is missing";
        // Kept as plain pointers so that each station found in the scene can be looked up by
        // identity below.
        listed.insert(data.get());
    }
    const auto all = AllOf<Data>();
    ASSERT_GE(all.size(), 8u);
    for (const Data* data : all) {
        EXPECT_FALSE(data->dataName.empty()) << data->gameObject().name;
        // insert reports false in second when the name is already there. Two stations with one
        // name would share a file and overwrite each other's state.
        EXPECT_TRUE(names.insert(data->dataName).second) << "two stations write " << data->dataName;
        ASSERT_TRUE(data->dataUnit) << data->gameObject().name;
        // A machine restores its own shelf; every other station is listed for restore.
        const bool shelf = dynamic_cast<const ClothesProducerStorage*>(data->dataUnit.get()) != nullptr;
        // This works both ways: a shelf that is in the list fails just as any other station left
        // out of it does.
        EXPECT_EQ(listed.count(data) == 1, !shelf) << data->dataName;
    }
}

TEST_F(FarmSceneCheck, EveryTutorialStepNameIsUnique) {
    Load();
    const auto& steps = Hub().onboardingManager->onboardingObjects;
    ASSERT_GE(steps.size(), 2u);
    std::set<std::string> names;
    for (const auto& step : steps) {
        ASSERT_TRUE(step);
        EXPECT_TRUE(names.insert(step->gameObject().name).second) << "two steps share " << step->gameObject().name;
        // CoinValue is the key the balance is stored under in the settings, so no step may be
        // called that.
        EXPECT_NE(step->gameObject().name, "CoinValue");
        EXPECT_NE(step->gameObject().name, "FirstSheepShaved");
    }
    // The names were just found to be unique, so no step is listed twice, and equal counts then
    // mean that none was left out of the chain.
    EXPECT_EQ(AllOf<OnboardingObject>().size(), steps.size()) << "every step of the scene is in the chain";
}

// For each close-up sheep: once its view is up, a finger on the screen places the clipper's
// holder on the finger's ray, and from there the clipper finds that sheep's fleece.
TEST_F(FarmSceneCheck, EveryCloseUpCameraMakesTheClipperFollowTheFinger) {
    Load();
    int manual = 0;
    for (Sheep* sheep : AllOf<Sheep>()) {
        // Sheep without isShave are skipped; they have no close-up view to check.
        if (!sheep->isShave) continue;
        ++manual;
        SCOPED_TRACE(sheep->gameObject().name);
        ASSERT_TRUE(WalkUntil([&] { return sheep->transform().position(); },
                              [&] { return sheep->sheepStatus == Sheep::SheepStatus::Shave; }));
        MoveOnSurface& controller = *Hub().moveOnSurface;
        ASSERT_TRUE(WaitFor([&] { return controller.isStart; }, 3));
        // All close-up sheep share this one controller, so it must have switched to the sheep just
        // reached before its aim says anything about that sheep.
        ASSERT_EQ(controller.currentSheep.get(), sheep);
        // Only the aim is checked: the clipper passes over the fleece without shearing it, so the
        // view stays up for every finger.
        for (Fur* fur : sheep->GetComponentsInChildren<Fur>(true)) fur->gameObject().tag = "Untagged";
        for (auto* brush : AllOf<platform::PaintBrush>()) brush->painting = false;
        const platform::Camera& cam = *controller.cam;
        const Vector2 centre(platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f);
        // Two of the fingers lie off the centre, on opposite sides, so a holder that merely stays
        // in the middle of the view would fail.
        for (const Vector2& finger : {centre, centre + Vector2(80, 50), centre - Vector2(60, 40)}) {
            platform::InputDriver::Of(*world).BeginTouch(0, finger);
            RunFor(0.1f);
            // The holder belongs at the point rayDistance along the camera's ray through the
            // finger. The same camera the controller uses must cast it, or the points would not
            // agree.
            const Vector3 expected = cam.ScreenPointToRay(Vector3(finger.x, finger.y, 0)).GetPoint(controller.rayDistance);
            const Vector3 holder = controller.toolParent->transform().position();
            EXPECT_LT(Vector3::Distance(holder, expected), 1e-3f) << "finger " << finger.x << "," << finger.y;
            platform::RaycastHit hit;
            // The ray runs from the holder toward the sheep's rayTarget with the controller's own
            // length and mask, and passes through triggers. The nearest thing hit must be the
            // fleece, so a collider in between, or a holder too far away, fails the check.
            ASSERT_TRUE(platform::Physics::Raycast(holder, sheep->rayTarget->transform().position() - holder, hit,
                                                   MoveOnSurface::kReticleRayLength, controller.mask,
                                                   platform::QueryTriggerInteraction::Ignore));
            EXPECT_EQ(&hit.collider->gameObject(), sheep->sheepFur.get()) << "the clipper aims at this fleece";
        }
        platform::InputDriver::Of(*world).EndAllTouches();
    }
    // Without this the test would pass on a scene that has no close-up sheep at all.
    EXPECT_GE(manual, 1);
}

TEST_F(FarmSceneCheck, EveryCustomerDestinationLiesOnTheNavigationMesh) {
    Load();
    RunFor(0.1f);
    std::vector<std::pair<std::string, Vector3>> places;
    CustomerManager& customers = *Hub().customerManager;
    // The spawn point has to go in first: it is read back with front() below as the start of every
    // path.
    places.emplace_back("spawn", customers.customerSpawnPoint->transform().position());
    places.emplace_back("exit", customers.exitTransfrom->transform().position());
    places.emplace_back("payment", Hub().cashRegister->paymentPoint->transform().position());
    for (ClothesStand* stand : AllOf<ClothesStand>()) {
        places.emplace_back(stand->gameObject().name, stand->customerTargetPosition->transform().position());
    }
    for (TruckMarket* truck : AllOf<TruckMarket>()) {
        // The loop goes over the addresses of the truck's three worker points, and each is
        // reported under its own object name.
        for (auto* point : {&truck->workerCashPoint, &truck->workerDoorPoint, &truck->workerDefaultPoint}) {
            places.emplace_back((*point)->name, (*point)->transform().position());
        }
    }
    const Vector3 spawn = places.front().second;
    for (const auto& [name, at] : places) {
        platform::NavMeshHit hit;
        ASSERT_TRUE(platform::NavMesh::SamplePosition(at, hit, 0.5f, platform::NavMesh::AllAreas)) << name;
        // Sampling accepts mesh up to 0.5 away, which is too loose alone, so the point found must
        // also lie within 0.05 of the place. Height is left out of that distance, so a marker a
        // little above the ground still passes.
        EXPECT_LT(Vector2(hit.position.x - at.x, hit.position.z - at.z).magnitude(), 0.05f) << name;
        platform::NavMeshPath path;
        // Lying on the mesh is not enough; a path from the spawn point to the place must be found
        // too.
        EXPECT_TRUE(platform::NavMesh::CalculatePath(spawn, at, platform::NavMesh::AllAreas, path)) << name;
    }
    // Seven is the spawn, exit and payment points, one stand, and the three points of one truck.
    EXPECT_GE(places.size(), 7u);
}

}  // namespace
}  // namespace farm_tests
