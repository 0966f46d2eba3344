#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "tests/support/GlTestContext.h"
#include "tests/tillora/ui/fixtures/PixelCounts.h"
#include "tests/tillora/ui/fx/fixtures/FxAssets.h"
#include "tests/tillora/ui/hud/fixtures/HudWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/ui/fx/ItemTakeFX.h"

namespace Tillora {
namespace {

using fixtures::HudWorld;
using fixtures::IsRed;
using platform::RgbaImage;
using platform::Vector3;

constexpr int kWidth = HudWorld::kWidth;
constexpr int kHeight = HudWorld::kHeight;

// Red pixels of the picture and their mean position (picture coordinates, from the top-left).
struct RedSpot {
    int count = 0;
    float x = 0, y = 0;
};
RedSpot FindRed(const RgbaImage& shot) {
    RedSpot s;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!IsRed(shot.At(x, y))) continue;
            ++s.count;
            s.x += static_cast<float>(x);
            s.y += static_cast<float>(y);
        }
    }
    if (s.count > 0) {
        s.x /= static_cast<float>(s.count);
        s.y /= static_cast<float>(s.count);
    }
    return s;
}

float Gap(float ax, float ay, float bx, float by) { return Vector3::Distance({ax, ay, 0}, {bx, by, 0}); }

// The game's HUD at 1280x720 over a camera looking down +z; a red coin is picked up in the middle
// of the view.
class CoinFlightScreenshot : public platform::testing::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        g = std::make_unique<HudWorld>();
        camera = &g->AddCamera();
        fixtures::InstallFxAssets(g->world);
        auto coin = g->definitions.Item("coin");
        coin->icon = platform::Sprite::Create(std::make_shared<platform::Texture2D>(64, 64, platform::Color(0.95f, 0.1f, 0.1f, 1)));
        g->definitions.Load();
        PlayerCharacterData::Get(0)->gold = 7;
        g->world.Step(0.02f);
        g->world.Step(0.02f);
    }

    std::unique_ptr<HudWorld> g;
    platform::Camera* camera = nullptr;
};

TEST_F(CoinFlightScreenshot, TheCoinFliesToTheGoldCounterAndEndsThere) {
    const Vector3 counter_px = g->hud->gold_value->transform().position();   // overlay: screen pixels
    const float counter_x = counter_px.x, counter_y = static_cast<float>(kHeight) - counter_px.y;

    ItemTakeFX* fx = ItemTakeFX::DoCoinTakeFX({0, 0, 10}, ItemData::Get("coin"), 0);
    ASSERT_NE(fx, nullptr);
    platform::Ref<ItemTakeFX> alive(fx);
    const RedSpot start = FindRed(Render(g->world, kWidth, kHeight));
    ASSERT_GT(start.count, 100) << "the coin shows where it was picked up";
    EXPECT_LT(Gap(start.x, start.y, kWidth / 2.0f, kHeight / 2.0f), 10);

    g->world.StepFrames(15, 0.02f);
    ASSERT_TRUE(alive);
    const RedSpot mid = FindRed(Render(g->world, kWidth, kHeight));
    ASSERT_GT(mid.count, 0);
    EXPECT_LT(Gap(mid.x, mid.y, counter_x, counter_y), Gap(start.x, start.y, counter_x, counter_y) * 0.8f)
        << "on its way to the counter";
    EXPECT_LT(mid.count, start.count) << "shrinking as it goes";

    Vector3 last_screen;
    float lived = 0.3f;
    while (alive && lived < 3) {
        last_screen = camera->WorldToScreenPoint(alive->transform().position());
        g->world.Step(0.02f);
        lived += 0.02f;
    }
    EXPECT_FALSE(alive);
    EXPECT_LT(lived, ItemTakeFX::kLifetime) << "it arrived";
    EXPECT_LT(Gap(last_screen.x, last_screen.y, counter_px.x, counter_px.y), 6) << "at the gold counter";
    EXPECT_EQ(FindRed(Render(g->world, kWidth, kHeight)).count, 0) << "nothing is left on the screen";
}

}  // namespace
}  // namespace Tillora
