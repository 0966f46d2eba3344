#include <gtest/gtest.h>

#include "app/runner/ContentRegistration.h"
#include "app/runner/ScriptedInput.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tests/tillora/player/fixtures/OrdersFakes.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/ActionSelectorServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The action wheel as a player who picks its first action uses it.
class FirstActionPicker : public ActionSelectorServices {
public:
    explicit FirstActionPicker(int player_id) { ActionSelectors().Add(player_id, *this); }
    ~FirstActionPicker() override { ActionSelectors().Remove(*this); }
    FirstActionPicker(const FirstActionPicker&) = delete;
    FirstActionPicker& operator=(const FirstActionPicker&) = delete;

    int shown = 0;
    void Show(platform::SceneObject& target, const Vector3&) override {
        ++shown;
        Selectable* select = target.GetComponent<Selectable>();
        PlayerCharacter* player = PlayerCharacter::GetFirst();
        if (!select || !player || select->actions.empty()) return;
        const SAction& action = *select->actions.front();
        if (action.CanDoAction(*player, *select)) action.DoAction(*player, *select);
    }
    void Hide() override {}
    bool IsShown() const override { return false; }
};

platform::SceneObject* Root(platform::World& world, const std::string& name) {
    for (platform::SceneObject* object : world.roots())
        if (object->name == name) return object;
    return nullptr;
}

// The sandbox as the runner plays it at 1280 x 720, with the recorded session of
// tests/tillora/player/sandbox.input: a click on the bed, then a step forward some seconds later.
TEST(PlayerSandbox, TheRecordedSessionWalksToTheBedSleepsOnItAndWakesOnAStep) {
    fixtures::SaveFolder folder;
    platform::World world;
    RegisterContent();
    platform::ContentCatalogue catalogue(FARM_SOURCE_DIR "/assets");
    catalogue.Attach(world);
    platform::Screen::SetResolution(1280, 720);
    ASSERT_TRUE(world.LoadSceneNow("PlayerSandbox"));
    platform::SceneObject* bed = Root(world, "Bed");
    ASSERT_NE(bed, nullptr);
    // The built-bed kind and the action wheel belong to other layers: stand-ins for both.
    bed->AddComponent<fixtures::FakeConstruction>();
    FirstActionPicker picker(0);

    ScriptedInput input(platform::InputScript::Load(FARM_SOURCE_DIR "/tests/tillora/player/sandbox.input"));
    PlayerCharacter* player = nullptr;
    bool slept = false;
    float slept_near = 99;
    float day_time_asleep = 0, frames_asleep = 0;
    while (input.frame() <= input.lastFrame() + 60) {
        input.BeforeFrame(world);
        const float before = PlayerData::Get() ? PlayerData::Get()->day_time : 0;
        world.Step(1.0f / 60.0f);
        if (!player) player = PlayerCharacter::GetFirst();
        ASSERT_NE(player, nullptr);
        if (player->IsSleeping()) {
            if (!slept) slept_near = Vector3::Distance(player->GetPosition(), bed->transform().position());
            slept = true;
            day_time_asleep += PlayerData::Get()->day_time - before;
            ++frames_asleep;
        }
    }
    EXPECT_GE(picker.shown, 1) << "the walk arrived and used the bed";
    ASSERT_TRUE(slept);
    EXPECT_LT(slept_near, 3) << "asleep beside the bed, not where the walk began";
    // The settings run 24 game hours per real hour; the bed makes that 8 times faster.
    EXPECT_NEAR(day_time_asleep / frames_asleep, 8 * 24.0f / 3600 / 60, 1e-5);
    EXPECT_FALSE(player->IsSleeping()) << "the step forward woke the player";
}

}  // namespace
}  // namespace Tillora
