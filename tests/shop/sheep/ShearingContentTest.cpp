/*
 * Loads one scene through the content catalogue and checks that its values arrive in the component
 * fields: numbers, enums, references to objects and components, and bound calls. The component
 * types are registered and the catalogue attached in the fixture's constructor, before the test
 * loads the scene by name.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentCatalogue.h"
#include "platform/log/LogCapture.h"
#include "shop/camera/CameraFollow.h"
#include "shop/truck/Market.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/player/PlayerController.h"
#include "shop/sheep/Sheep.h"
#include "shop/sheep/SheepWanderAi.h"
#include "shop/ShopComponents.h"
#include "shop/tools/Tool.h"
#include "shop/tools/ToolParent.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;

namespace {

// The shearing classes as a scene file sets them up: names of fields, enums by name, bound calls.
class ShearingContentTest : public ShopTest {
protected:
    // The compiler joins FARM_SOURCE_DIR to the path behind it, so the build must define it as a
    // string literal.
    ShearingContentTest() : catalogue(FARM_SOURCE_DIR "/tests/shop/fixtures/content") {
        RegisterShopComponents();
        catalogue.Attach(*world);
    }
    platform::ContentCatalogue catalogue;
};

TEST_F(ShearingContentTest, TheSceneFileSetsTheEditorValues) {
    // Must exist before the load, so that errors logged while the scene is read are counted.
    platform::LogCapture log(platform::LogCapture::Echo::ToStderr);
    ASSERT_TRUE(world->LoadSceneNow("ShearingFields"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

    auto* player = world->Find("Player")->GetComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->playerSpeed, 4.5f);
    EXPECT_EQ(player->hat.get(), world->Find("Hat"));
    // Counts the call bound in the scene without running it.
    EXPECT_EQ(player->firstSheepShavedEvent.BoundCallCount(), 1u);

    auto* follow = world->Find("Camera")->GetComponent<CameraFollow>();
    EXPECT_EQ(follow->target.get(), world->Find("Player"));
    EXPECT_EQ(follow->collectTransfrom.get(), world->Find("Collect"));

    auto* sheep = world->Find("Sheep")->GetComponent<Sheep>();
    EXPECT_TRUE(sheep->isShave);
    EXPECT_EQ(sheep->sheepStatus, Sheep::SheepStatus::Busy);
    EXPECT_FLOAT_EQ(sheep->duration, 2.5f);
    EXPECT_EQ(sheep->activeFurCount, 8);
    // The field refers to a component, not to its object, so it is compared with what GetComponent
    // finds on the same sheep. The next check reads the speed through that reference.
    EXPECT_EQ(sheep->sheepWanderAi.get(), world->Find("Sheep")->GetComponent<SheepWanderAi>());
    EXPECT_FLOAT_EQ(sheep->sheepWanderAi->moveSpeed, 0.5f);
    EXPECT_EQ(sheep->sheepShaved.BoundCallCount(), 1u);

    const auto controllers = world->FindObjectsOfType<MoveOnSurface>(true);  // the close-up starts hidden
    ASSERT_EQ(controllers.size(), 1u);
    MoveOnSurface* controller = controllers.front();
    EXPECT_FALSE(controller->gameObject().activeInHierarchy());
    EXPECT_EQ(controller->rotateType, MoveOnSurface::RotateType::RotateUpAxis);
    EXPECT_TRUE(controller->rotateDefault);
    EXPECT_EQ(static_cast<int>(controller->mask), 256);
    EXPECT_FLOAT_EQ(controller->rotationSensity, 0.25f);
    // Goes through two references, toolParent and then currentTool, so the load must have resolved
    // both before the value can be read.
    EXPECT_EQ(controller->toolParent->currentTool->offsetValue, 3);

    EXPECT_EQ(world->Find("Drops")->GetComponent<Market>()->lerpTransform.get(), world->Find("Landing"));
}

}  // namespace
