#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/touch/Joystick.h"
#include "platform/ui/Image.h"
#include "shop/GameManager.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"
#include "shop/sheep/Sheep.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/truck/TruckMarket.h"
#include "tests/shop/farm/FarmTest.h"
#include "tests/support/GlTestContext.h"

#ifdef __SANITIZE_ADDRESS__
// As in the engine's drawing tests: the software GL driver's threads upset the leak checker.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace farm_tests {
namespace {

using platform::Rgba8;
using platform::RgbaImage;
using platform::Vector2;
using platform::Vector3;
using platform::testing::GlTestContext;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct GlEnvironment : ::testing::Environment {
    void TearDown() override { GlTestContext::Shutdown(); }
};
const ::testing::Environment* const kGlEnvironment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

// The farm as the window shows it at 1280x720, drawn after the frames the test runs.
class FarmScreenshot : public FarmTest {
protected:
    void SetUp() override {
        GlTestContext& context = GlTestContext::Get();
        if (context.skipped()) GTEST_SKIP() << context.problem();
        ASSERT_TRUE(context.problem().empty()) << context.problem();
    }
    ~FarmScreenshot() override { platform::Screen::SetResolution(kWidth, kHeight); }

    RgbaImage Shot() {
        RgbaImage image = GlTestContext::Get().Render(*world, kWidth, kHeight);
        platform::testing::KeepPicture(image, pictures++);
        return image;
    }
    // Where a world point shows, in pixels from the top-left; false behind the camera.
    bool OnScreen(const Vector3& point, int& x, int& y) {
        const Vector3 s = platform::Camera::main()->WorldToScreenPoint(point);
        x = static_cast<int>(s.x);
        y = kHeight - 1 - static_cast<int>(s.y);
        return s.z > 0;
    }

    int pictures = 0;
};

bool Yellow(const Rgba8& c) { return c.r > 180 && c.g > 160 && c.b < 110; }

TEST_F(FarmScreenshot, Look) {
    Load();
    RunFor(1.0f, kFrame);
    Shot();
    Sheep& sheep = Get<Sheep>("Sheep1");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); }, [&] { return sheep.fillActive; }));
    RunFor(0.2f, kFrame);
    sheep.fillActive = false;
    sheep.fillCircle->fillAmount = 0.25f;
    Shot();
    sheep.fillActive = true;
    Sheep& manual = Get<Sheep>("SheepManual");
    ASSERT_TRUE(WalkUntil([&] { return manual.transform().position(); },
                          [&] { return manual.sheepStatus == Sheep::SheepStatus::Shave; }));
    MoveOnSurface& controller = *Hub().moveOnSurface;
    ASSERT_TRUE(WaitFor([&] { return controller.isStart; }, 3));
    RunFor(2.0f, kFrame);
    Shot();
    platform::InputDriver& input = platform::InputDriver::Of(*world);
    for (float x = -150; x <= 150; x += 10) {
        input.BeginTouch(0, Vector2(640 + x, 360));
        world->StepFrames(2, kFrame);
    }
    Shot();
    input.EndAllTouches();
}

}  // namespace
}  // namespace farm_tests
