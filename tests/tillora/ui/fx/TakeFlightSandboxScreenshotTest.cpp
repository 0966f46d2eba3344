#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "tests/support/GlTestContext.h"
#include "tests/tillora/ui/fixtures/PixelCounts.h"
#include "tests/tillora/ui/fx/fixtures/SandboxFx.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/ui/fx/ItemTakeFX.h"

namespace Tillora {
namespace {

using fixtures::CountIn;
using fixtures::IsRed;
using platform::RgbaImage;
using platform::Vector3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBox = 80;  // side of the box round the flight's start, in pixels

// The view between the HUD's pieces: the health bar (red) is above, the inventory bar's cells, which
// show the egg once it lands, below.
constexpr int kTop = 150, kAboveBar = 600;

// Red pixels in the open view and how far down they lie on average (from the picture's top).
struct RedAboveBar {
    int count = 0;
    float y = 0;
};
RedAboveBar FindRed(const RgbaImage& shot) {
    RedAboveBar r;
    for (int y = kTop; y < kAboveBar; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!IsRed(shot.At(x, y))) continue;
            ++r.count;
            r.y += static_cast<float>(y);
        }
    }
    if (r.count > 0) r.y /= static_cast<float>(r.count);
    return r;
}

class TakeFlightSandboxScreenshot : public platform::testing::DrawingTest {};

// The player sandbox as the game plays it: an egg gained beside the player flies off as
// its icon towards the inventory bar, drawn from the game's own take-effect template.
TEST_F(TakeFlightSandboxScreenshot, AGainedItemShowsWhereItCameFrom) {
    fixtures::SandboxFx c;
    ASSERT_TRUE(c.Open("PlayerSandbox", 30));
    PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    auto* inventory = player->GetComponent<PlayerCharacterInventory>();
    ASSERT_NE(inventory, nullptr);
    const ItemData* egg = ItemData::Get("egg");
    ASSERT_NE(egg, nullptr);
    // A red picture stands out from anything in the sandbox, whatever the egg's own looks like.
    const_cast<ItemData*>(egg)->icon =
        platform::Sprite::Create(std::make_shared<platform::Texture2D>(32, 32, platform::Color(0.95f, 0.1f, 0.1f, 1)));
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);

    // Beside the player, off its body, as a picked-up item would lie.
    const Vector3 source = player->transform().position() + camera->transform().right() * 2.5f + Vector3(0, 1, 0);
    const Vector3 screen = camera->WorldToScreenPoint(source);
    const int x0 = std::clamp(static_cast<int>(screen.x) - kBox / 2, 0, kWidth - kBox);
    const int y0 = std::clamp(kHeight - static_cast<int>(screen.y) - kBox / 2, 0, kHeight - kBox);
    const int before = CountIn(Render(c.world, kWidth, kHeight), x0, y0, kBox, kBox, IsRed);

    inventory->GainItem(egg, 1, source);
    auto flights = c.world.FindObjectsOfType<ItemTakeFX>();
    ASSERT_EQ(flights.size(), 1u) << "the gain starts one flight";
    platform::Ref<ItemTakeFX> flight(flights.front());
    c.world.Step(1.0f / 60);
    ASSERT_TRUE(flight);
    const RgbaImage first = Render(c.world, kWidth, kHeight);
    EXPECT_GT(CountIn(first, x0, y0, kBox, kBox, IsRed), before + 200) << "the icon shows where the egg was gained";
    const RedAboveBar start = FindRed(first);

    c.Run(4);
    ASSERT_TRUE(flight);
    const RedAboveBar mid = FindRed(Render(c.world, kWidth, kHeight));
    EXPECT_GT(mid.count, 0) << "still flying";
    EXPECT_LT(mid.count, start.count) << "shrinking as it goes";
    EXPECT_GT(mid.y, start.y + 20) << "heading down to the inventory bar";

    for (int i = 0; i < 150 && flight; ++i) c.world.Step(1.0f / 60);
    EXPECT_FALSE(flight) << "the flight ends";
    EXPECT_LE(CountIn(Render(c.world, kWidth, kHeight), x0, y0, kBox, kBox, IsRed), before + 20)
        << "nothing is left where it started";
}

}  // namespace
}  // namespace Tillora
