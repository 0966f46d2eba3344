#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/shop/farm/FarmScreenshot.h"

namespace farm_tests {
namespace {

using platform::Rgba8;
using platform::RgbaImage;
using platform::Vector2;
using platform::Vector3;

bool TruckBlue(const Rgba8& c) { return c.b > c.r + 80 && c.b > c.g + 30; }
bool PlayerSkin(const Rgba8& c) { return c.r > 190 && c.g > 140 && c.b > 100 && c.r > c.b + 30; }
// The loading area's pale blue, far from the grass's green.
bool LoadArea(const Rgba8& c) { return c.b > 200 && c.g > 190 && c.r > 150; }

// Pushing into the truck from its loading side: the player stops at the body's side and is
// drawn beside it, in front of the blue body; the loading area shows on the ground round the
// spot where the player stands.
TEST_F(FarmScreenshot, ThePlayerStopsBesideTheTruckOnItsLoadingArea) {
    Load();
    const Vector3 truck = Object("Truck").transform().position();
    ASSERT_TRUE(WalkTo(truck + Vector3(3, 0, 0)));
    Stick(Vector2(-1, 0));
    RunFor(2.0f, kFrame);
    Stick(Vector2::zero);
    RunFor(1.0f, kFrame);  // the camera settles on the player

    const Vector3 at = PlayerPosition();
    // The body is 2.4 wide; the player's motor is 0.4 round.
    EXPECT_GE(at.x, truck.x + 1.2f + 0.4f - 0.05f) << "the player went into the truck";
    EXPECT_LE(at.x, truck.x + 1.8f) << "the player walked up to the truck";

    const RgbaImage shot = Shot();
    int x = 0, y = 0;
    ASSERT_TRUE(OnScreen(at + Vector3(0, 1, 0), x, y));
    EXPECT_GT(Count(shot, x - 8, y - 8, x + 8, y + 8, PlayerSkin), 128) << "the player's body shows where it stands";
    ASSERT_TRUE(OnScreen(Vector3(truck.x + 0.8f, 1.1f, at.z), x, y));
    EXPECT_GT(Count(shot, x - 6, y - 6, x + 6, y + 6, TruckBlue), 100) << "the truck's body beside the player";
    for (const Vector3& corner : {Vector3(3.9f, 0, -2), Vector3(2.1f, 0, -2), Vector3(3.9f, 0, 1)}) {
        ASSERT_TRUE(OnScreen(truck + corner, x, y));
        EXPECT_GT(Count(shot, x - 4, y - 4, x + 4, y + 4, LoadArea), 48) << "the loading area at " << corner;
    }
    ASSERT_TRUE(OnScreen(truck + Vector3(6, 0, -2), x, y));
    EXPECT_EQ(Count(shot, x - 4, y - 4, x + 4, y + 4, LoadArea), 0) << "the grass beyond the area";
}

// The counter sign seen by the farm camera from where the player comes and goes round the
// truck (its loading area, the way from the pen, north and west of it): its top shows above
// its bottom and its left on the left, and its digits are drawn within it.
TEST_F(FarmScreenshot, TheTruckSignReadsTheRightWayUpFromTheFarmCamera) {
    Load();
    platform::SceneObject& capacity = Object("Truck/Sign/Canvas/Capacity");
    const Vector3 truck = Object("Truck").transform().position();
    const std::vector<Vector3> stands = {truck + Vector3(3, 0, 0), truck + Vector3(8, 0, 4), truck + Vector3(0, 0, 6),
                                         truck + Vector3(-4, 0, 3)};
    int seen = 0;
    for (const Vector3& stand : stands) {
        ASSERT_TRUE(WalkTo(stand, 0.5f)) << stand;
        RunFor(1.0f, kFrame);
        const auto corners = platform::RectTransform::Of(capacity).GetWorldCorners();  // lower-left first, clockwise
        int blx = 0, bly = 0, tlx = 0, tly = 0, brx = 0, bry = 0;
        ASSERT_TRUE(OnScreen(corners[0], blx, bly) && OnScreen(corners[1], tlx, tly) && OnScreen(corners[3], brx, bry))
            << "the sign is in front of the camera from " << stand;
        ASSERT_TRUE(blx >= 0 && brx < kWidth && tly >= 0 && bly < kHeight) << "the sign is in view from " << stand;
        ++seen;
        EXPECT_LT(tly, bly - 20) << "from " << stand << " the sign's top shows below its bottom";
        EXPECT_GT(brx, blx + 40) << "from " << stand << " the sign's left shows on the right";
        const RgbaImage shot = Shot();
        platform::Text& digits = *capacity.GetComponent<platform::Text>();
        const std::string shown = digits.text;
        digits.text.clear();
        const RgbaImage blank = Shot();
        digits.text = shown;
        EXPECT_GT(Differing(shot, blank, blx, tly, brx, bly), 150) << "from " << stand << " the digits are drawn";
    }
    EXPECT_EQ(seen, static_cast<int>(stands.size()));
}

}  // namespace
}  // namespace farm_tests
