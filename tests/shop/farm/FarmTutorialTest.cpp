#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/storage/StoredSettings.h"
#include "shop/GameManager.h"
#include "shop/sales/CashRegister.h"
#include "shop/onboarding/OnboardingObject.h"
#include "shop/onboarding/TargetIndicator.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

using platform::StoredSettings;

// A recorded session: from the start point into the first tutorial step by the pen, then on
// into the second at the clothes machine, at 60 frames a second.
constexpr const char* kWalkIntoTheFirstSteps = R"(# stick toward the first step, then the second
0 stick -0.949 0.316
135 stick 0.894 0.447
240 stick 0 0
)";

class FarmTutorial : public FarmTest {
protected:
    bool Shown(const std::string& step) { return Object("Onboarding/" + step + "/Hint").activeInHierarchy(); }
    bool Done(const std::string& step) { return StoredSettings::HasKey(step); }
    platform::SceneObject* Pointed() { return Get<TargetIndicator>("Onboarding").currentTransform.get(); }
};

TEST_F(FarmTutorial, TheFirstStepsAreCompletedByWalkingIntoThem) {
    const std::string script = folder / "walk.input";
    std::ofstream(script) << kWalkIntoTheFirstSteps;
    ScriptedInput input(platform::InputScript::Load(script));
    Load();
    RunFor(0.2f);  // the pointer shows a moment after its target is set
    EXPECT_TRUE(Shown("OnboardingShearSheep"));
    EXPECT_FALSE(Shown("OnboardingLoadMachine"));
    EXPECT_EQ(Pointed(), &Object("Onboarding/OnboardingShearSheep")) << "the pointer line leads to the first step";

    bool firstDoneBeforeSecond = false;
    while (input.frame() <= input.lastFrame() + 30) {
        input.BeforeFrame(*world);
        Frame();
        if (Done("OnboardingShearSheep") && !Done("OnboardingLoadMachine")) firstDoneBeforeSecond = true;
    }
    EXPECT_TRUE(firstDoneBeforeSecond);
    for (const char* step : {"OnboardingShearSheep", "OnboardingLoadMachine"}) {
        EXPECT_TRUE(Done(step)) << step;
        EXPECT_FALSE(Object(std::string("Onboarding/") + step).activeSelf()) << step;
        EXPECT_FALSE(Shown(step)) << step;
    }
    EXPECT_FALSE(Done("OnboardingTakeClothes"));
    EXPECT_TRUE(Shown("OnboardingTakeClothes")) << "each step starts the next";
    EXPECT_EQ(Pointed(), &Object("Onboarding/OnboardingTakeClothes"));

    RestartFarm();
    RunFor(0.2f);
    EXPECT_FALSE(Object("Onboarding/OnboardingShearSheep").activeSelf()) << "done steps stay done";
    EXPECT_FALSE(Object("Onboarding/OnboardingLoadMachine").activeSelf());
    EXPECT_TRUE(Shown("OnboardingTakeClothes"));
    EXPECT_EQ(Pointed(), &Object("Onboarding/OnboardingTakeClothes"));
}

// Past the stand step, the money step waits for money on the till: walking over the empty till
// completes nothing; the first pack a customer leaves points the tutorial at the till, and
// collecting it there completes the step.
TEST_F(FarmTutorial, TheMoneyStepEndsWhenTheTillsMoneyIsCollected) {
    for (const char* step : {"OnboardingShearSheep", "OnboardingLoadMachine", "OnboardingTakeClothes",
                             "OnboardingFillStand"}) {
        StoredSettings::SetString(step, "");
    }
    Load();
    RunFor(0.5f);
    CashRegister& till = Get<CashRegister>("CashRegister");
    const platform::Vector3 at = till.transform().position();
    EXPECT_FALSE(Shown("OnboardingCollectMoney")) << "no money yet";
    ASSERT_TRUE(WalkTo(at, 0.5f));
    RunFor(0.3f);
    EXPECT_FALSE(Done("OnboardingCollectMoney")) << "an empty till completes nothing";
    ASSERT_TRUE(WalkTo(at + platform::Vector3(0, 0, 5)));

    till.DepositMoneyPack(at + platform::Vector3(3, 0, 0));  // the first customer pays
    RunFor(0.2f);
    EXPECT_TRUE(Shown("OnboardingCollectMoney"));
    EXPECT_EQ(Pointed(), &Object("Onboarding/OnboardingCollectMoney")) << "the pointer leads to the till";
    const platform::Vector3 step = Object("Onboarding/OnboardingCollectMoney").transform().position();
    EXPECT_LT(std::hypot(step.x - at.x, step.z - at.z), 0.5f) << "the step stands on the till";
    RunFor(0.5f);
    EXPECT_FALSE(Done("OnboardingCollectMoney")) << "money on the till is not yet collected";

    ASSERT_TRUE(WalkUntil([&] { return at; }, [&] { return Done("OnboardingCollectMoney"); }));
    EXPECT_EQ(till.currentCapacity, 0) << "the step ends as the money leaves the till";
    EXPECT_FALSE(Shown("OnboardingCollectMoney"));
}

}  // namespace
}  // namespace farm_tests
