#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/touch/Joystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/GameManager.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"
#include "shop/sheep/Sheep.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/tools/Tool.h"
#include "shop/tools/ToolParent.h"
#include "shop/truck/TruckMarket.h"
#include "tests/shop/farm/FarmScreenshot.h"

namespace farm_tests {
namespace {

using platform::Rgba8;
using platform::RgbaImage;
using platform::Vector2;
using platform::Vector3;
using platform::testing::GlTestContext;

bool Yellow(const Rgba8& c) { return c.r > 180 && c.g > 160 && c.b < 110; }
// The fleece's cream and the shorn skin's pink, as lit from the front.
bool Fleece(const Rgba8& c) { return c.r > 170 && c.g > 160 && c.b > 110 && c.r - c.g < 25; }
bool Skin(const Rgba8& c) { return c.r > 170 && c.r - c.g > 45 && c.b > c.g; }

// An automatic sheep half way through its shearing: the ring round it is yellow from its
// start, clockwise, over the part filled, and only the dim track over the rest.
TEST_F(FarmScreenshot, TheRingFillsRoundASheepMidShear) {
    Load();
    Sheep& sheep = Get<Sheep>("Sheep1");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); }, [&] { return sheep.fillActive; }));
    ASSERT_TRUE(WaitFor([&] { return sheep.fillCircle->fillAmount >= 0.45f; }, 2));
    const float filled = sheep.fillCircle->fillAmount;
    ASSERT_LT(filled, 0.6f);
    const RgbaImage shot = Shot();

    const platform::Transform& ring = Object("Sheep1/Fill").transform();
    int yellow = 0, seen = 0;
    for (int step = 0; step < 36; ++step) {
        const float degrees = 5.0f + step * 10.0f;  // clockwise from the ring's top, seen from above
        const float a = degrees * 3.14159265f / 180.0f;
        const Vector3 point = ring.position() + (ring.up() * std::cos(a) + ring.right() * std::sin(a)) * 1.12f;
        int x = 0, y = 0;
        ASSERT_TRUE(OnScreen(point, x, y));
        const Rgba8 c = shot.At(x, y);
        const bool inFill = degrees < filled * 360.0f - 10.0f;
        const bool outOfFill = degrees > filled * 360.0f + 10.0f;
        if (inFill && Yellow(c)) ++yellow;
        if (inFill || outOfFill) ++seen;
        if (outOfFill) {
            EXPECT_FALSE(Yellow(c)) << degrees << " degrees lies past the filled part";
        }
    }
    // The player stands on the ring somewhere and hides a few samples of it.
    EXPECT_GE(yellow, static_cast<int>(filled * 36) - 6) << "of " << seen << " samples";
}

// Carrying two wool packs: the wool row shows its icon and "2"; the four other rows draw nothing.
TEST_F(FarmScreenshot, TheItemPanelShowsOnlyTheCarriedCountWithItsIcon) {
    shop_fixtures::TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[6,6]}");
    Load();
    RunFor(0.5f, kFrame);
    const RgbaImage shot = Shot();
    Object("Canvas/ItemPanel").SetActive(false);
    const RgbaImage bare = Shot();

    // Rows are 48 pixels high, 56 apart, from (12, 12); the icon's centre is 36 pixels in.
    auto differing = [&](int row) { return Differing(shot, bare, 12, 12 + row * 56, 142, 60 + row * 56); };
    EXPECT_GT(differing(0), 130 * 48 / 2) << "the wool row's backing is drawn";
    for (int row = 1; row < 5; ++row) EXPECT_EQ(differing(row), 0) << "row " << row << " is hidden";
    const Rgba8 icon = shot.At(36, 36);
    EXPECT_TRUE(icon.r > 220 && icon.g > 220 && icon.b > 200) << "a wool-coloured icon: " << int(icon.r) << ","
                                                              << int(icon.g) << "," << int(icon.b);
    int white = 0;
    for (int y = 20; y < 52; ++y) {
        for (int x = 64; x < 100; ++x) white += shot.At(x, y).r > 230 && shot.At(x, y).b > 230;
    }
    EXPECT_GT(white, 20) << "the count is written beside the icon";
}

// Carrying a dress and two T-shirts and no wool: the T-shirt row comes first in the panel's
// order and takes the top place, the dress row the next; nothing is drawn below them.
TEST_F(FarmScreenshot, ShownItemRowsStackFromTheTopInThePanelsOrder) {
    shop_fixtures::TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[3,2,2]}");
    Load();
    RunFor(0.5f, kFrame);
    const RgbaImage shot = Shot();
    Object("Canvas/ItemPanel").SetActive(false);
    const RgbaImage bare = Shot();

    // Rows are 48 pixels high, 56 apart, from (12, 12); the icon's centre is 36 pixels in.
    auto drawn = [&](int row) { return Differing(shot, bare, 12, 12 + row * 56, 142, 60 + row * 56); };
    EXPECT_GT(drawn(0), 130 * 48 / 2) << "the top row is drawn";
    EXPECT_GT(drawn(1), 130 * 48 / 2) << "the second row is drawn";
    for (int row = 2; row < 5; ++row) EXPECT_EQ(drawn(row), 0) << "row " << row << " is empty";
    const Rgba8 top = shot.At(36, 36), second = shot.At(36, 92);
    EXPECT_TRUE(top.b > top.r + 60) << "the T-shirt's blue icon on top: " << int(top.r) << "," << int(top.g) << ","
                                    << int(top.b);
    EXPECT_TRUE(second.r > second.g + 60 && second.b > second.g) << "the dress's pink icon below: " << int(second.r)
                                                                  << "," << int(second.g) << "," << int(second.b);
    EXPECT_TRUE(Object("Canvas/ItemPanel/TShirt/Count").GetComponent<platform::Text>()->text == "2");
}

// A truck saved full pays out at once; the ten packs fly to the money counter without ever
// covering more than a tenth of the screen.
TEST_F(FarmScreenshot, TheTruckPayoutNeverCoversATenthOfTheScreen) {
    shop_fixtures::TempDataFolder::Write(folder.Station("Truck"),
                                         "[{\"paramaterName\":\"woolPackCount\",\"parameterValue\":\"10\"}]");
    Load();
    // The player walks toward the truck while it pays, as one who just loaded it would.
    Stick(Vector2(-1, 0));
    auto moneyShown = [&](bool shown) {
        for (LerpMoney* money : world->FindObjectsOfType<LerpMoney>()) {
            for (platform::Renderer* r : money->gameObject().GetComponentsInChildren<platform::Renderer>()) {
                r->SetEnabled(shown);
            }
        }
    };
    int worst = 0, frames = 0;
    const double end = world->clock().time + 20;
    while (world->clock().time < end) {
        if (PlayerPosition().x < -12) Stick(Vector2::zero);
        Frame();
        const bool flying = !world->FindObjectsOfType<LerpMoney>().empty();
        if (!flying && frames > 0) break;  // every pack has landed
        if (!flying || ++frames % 3 != 0) continue;
        const RgbaImage with = Shot();
        moneyShown(false);
        const RgbaImage without = GlTestContext::Get().Render(*world, kWidth, kHeight);
        moneyShown(true);
        int covered = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) covered += !(with.At(x, y) == without.At(x, y));
        }
        worst = std::max(worst, covered);
    }
    EXPECT_EQ(MoneySystem::coinValue, 600);
    EXPECT_GT(worst, 0) << "the packs were seen flying";
    EXPECT_LE(worst, kWidth * kHeight / 10);
}

// The close-up frames the fleece; a drag across it shears a strip to skin under the finger,
// the clipper follows the finger, and the joystick takes no press meanwhile.
TEST_F(FarmScreenshot, TheCloseUpTurnsTheDraggedFleeceToSkin) {
    Load();
    Sheep& sheep = Get<Sheep>("SheepManual");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); },
                          [&] { return sheep.sheepStatus == Sheep::SheepStatus::Shave; }));
    MoveOnSurface& controller = *Hub().moveOnSurface;
    ASSERT_TRUE(WaitFor([&] { return controller.isStart; }, 3));
    RunFor(1.5f, kFrame);  // the camera's flight ends 2 s after it started

    const Vector3 centre = sheep.sheepFur->transform().position();
    const Vector3 above = centre + Vector3::up * 0.33f;
    int cx = 0, cy = 0, ax = 0, ay = 0;
    ASSERT_TRUE(OnScreen(centre, cx, cy));
    ASSERT_TRUE(OnScreen(above, ax, ay));
    RgbaImage before = Shot();
    EXPECT_TRUE(Fleece(before.At(cx, cy))) << "fleece at the middle before the drag";
    EXPECT_TRUE(Fleece(before.At(ax, ay)));
    EXPECT_GT(cy - ay, 60) << "the fleece fills a good part of the screen";

    platform::InputDriver& input = platform::InputDriver::Of(*world);
    const float fromBottom = static_cast<float>(kHeight - 1 - cy);
    for (float dx = -60; dx <= 60; dx += 4) {
        input.BeginTouch(0, Vector2(cx + dx, fromBottom));
        world->StepFrames(2, kFrame);
    }
    ASSERT_TRUE(controller.isStart) << "a short stroke leaves most of the fleece on";
    int tx = 0, ty = 0;
    ASSERT_TRUE(OnScreen(Hub().moveOnSurface->toolParent->currentTool->transform().position(), tx, ty));
    EXPECT_LT(std::hypot(tx - (cx + 60), ty - cy), 60.0) << "the clipper is at the finger";

    const Vector2 stick = stickArea->centre;
    input.BeginTouch(platform::InputScript::kStickFinger, stick);
    world->StepFrames(3, kFrame);
    EXPECT_FALSE(Get<platform::Joystick>("Canvas/Joystick").isPressed()) << "the joystick ignores the close-up";
    input.EndAllTouches();
    world->StepFrames(1, kFrame);

    RgbaImage after = Shot();
    EXPECT_TRUE(Skin(after.At(cx, cy))) << "skin where the clipper went: " << int(after.At(cx, cy).r) << ","
                                        << int(after.At(cx, cy).g) << "," << int(after.At(cx, cy).b);
    EXPECT_TRUE(Fleece(after.At(ax, ay))) << "fleece beside the stroke";
}

}  // namespace
}  // namespace farm_tests
