/*
 * Renders five fixtures from their templates against a plain sky and counts the pixels that are
 * not sky in vertical strips of the image. Each fixture must fill enough of its own strip, and the
 * outer margins must stay empty. The result depends on the camera, the spacing and the strip
 * limits together, so a change to one means checking the others.
 */
#include <gtest/gtest.h>

#include "platform/backend/PngWriter.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "tests/support/GlTestContext.h"
#include "app/runner/ContentRegistration.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/render/Screen.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class FarmFixturesScreenshot : public platform::testing::DrawingTest {};

// Pixels of the strip between two columns that differ clearly from the sky colour.
int DrawnIn(const platform::RgbaImage& shot, int x0, int x1) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto c = shot.At(x, y);
            // Adds 1 when the three channel differences sum to more than 60. A pixel of (160, 205,
            // 245) differs by 20 + 15 + 15 = 50 and counts as sky; (120, 170, 205) differs by 65
            // and is counted.
            count += std::abs(c.r - 140) + std::abs(c.g - 190) + std::abs(c.b - 230) > 60;
        }
    }
    return count;
}

// The door, ladder, sign, dig spot and trap in a row, seen at 1280x720 from the front.
TEST_F(FarmFixturesScreenshot, EachFixtureStandsOutInItsOwnPartOfTheView) {
    if (IsSkipped()) GTEST_SKIP();
    fixtures::SaveFolder folder;
    platform::World world;
    platform::ContentCatalogue catalogue{FARM_SOURCE_DIR "/assets"};
    RegisterContent();
    catalogue.Attach(world);
    platform::Screen::SetResolution(kWidth, kHeight);
    PlayerData::NewGame("content");
    platform::SceneObject& eye = world.CreateObject("Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    // Must stay the same colour as in DrawnIn, or the whole background would count as drawn.
    camera.backgroundColor = platform::Color(140 / 255.f, 190 / 255.f, 230 / 255.f, 1);
    eye.transform().SetPosition({0, 2.5f, -8});
    eye.transform().LookAt({0, 1, 0});
    platform::SceneObject& sun = world.CreateObject("Sun");
    sun.AddComponent<platform::Light>().type = platform::LightType::Directional;
    sun.transform().SetPosition({2, 6, -6});
    sun.transform().LookAt({0, 0, 0});
    const char* paths[] = {"templates/tillora/world/Door.json", "templates/tillora/world/Ladder.json",
                           "templates/tillora/world/Sign.json", "templates/tillora/world/DigSpot.json",
                           "templates/tillora/constructions/Trap.json"};
    for (int i = 0; i < 5; ++i) {
        // Places them at x = -4.4, -2.2, 0, 2.2 and 4.4, evenly about the point the camera looks
        // at.
        world.Instantiate(*catalogue.Template(paths[i]), Vector3(-4.4f + 2.2f * i, 0, 0), Quaternion::identity);
    }
    world.Step(0.02f);
    const platform::RgbaImage shot = Render(world, kWidth, kHeight);
    platform::PngWriter::Write("/tmp/w4fix_FarmFixtures.png", shot);
    // The row spans the middle of the view, door on the left, trap on the right, 185 pixels apart.
    for (int i = 0; i < 5; ++i) EXPECT_GT(DrawnIn(shot, 190 + 185 * i, 190 + 185 * (i + 1)), 500) << paths[i];
    EXPECT_EQ(DrawnIn(shot, 0, 180) + DrawnIn(shot, 1120, kWidth), 0) << "nothing else in view";
}

}  // namespace
}  // namespace Tillora
