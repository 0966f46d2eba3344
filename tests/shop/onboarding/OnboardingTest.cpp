#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/storage/StoredSettings.h"
#include "shop/GameManager.h"
#include "shop/onboarding/OnboardingManager.h"
#include "shop/onboarding/OnboardingObject.h"
#include "shop/onboarding/TargetIndicator.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::LogCapture;
using platform::LogLevel;
using platform::SceneObject;
using platform::StoredSettings;
using platform::Vector3;

namespace {

// The shop's start-up objects plus the tutorial: steps 3 units up, 4 apart along x, each with a
// canvas and a trigger volume, chained through OnCompleted as the scene binds them; the pointer
// starts its line at the player, who stands at (0, 1, -6) with a kinematic body.
struct TutorialScene : ShopScene {
    TutorialScene(platform::World& w, const std::vector<std::string>& names) : ShopScene(w) {
        player->transform().SetPosition(Vector3(0, 1, -6));
        auto& body = player->AddComponent<platform::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        player->AddComponent<platform::SphereCollider>().radius = 0.4f;

        SceneObject& managerObject = world.CreateObject("Onboarding");
        manager = &managerObject.AddComponent<OnboardingManager>();
        SceneObject& pointerObject = world.CreateObject("Pointer");
        pointer = &pointerObject.AddComponent<TargetIndicator>();
        line = &pointerObject.AddComponent<platform::LineRenderer>();
        line->SetEnabled(false);
        pointer->lineRenderer = line;
        pointer->lineStart = player;
        arrow = &world.CreateObject("Arrow");
        arrow->SetActive(false);
        pointer->arrowTarget = arrow;
        manager->targetIndicator = pointer;
        hub->onboardingManager = manager;

        for (size_t i = 0; i < names.size(); ++i) {
            SceneObject& object = world.CreateObject(names[i]);
            object.transform().SetPosition(Vector3(4.0f * static_cast<float>(i), 3, 0));
            auto& step = object.AddComponent<OnboardingObject>();
            SceneObject& canvas = world.CreateObject("Canvas", &object);
            canvas.SetActive(false);
            step.onboardingCanvas = &canvas;
            auto& volume = object.AddComponent<platform::BoxCollider>();
            volume.isTrigger = true;
            volume.size = Vector3(2, 8, 2);
            steps.push_back(&step);
            manager->onboardingObjects.emplace_back(&step);
        }
        completed.assign(steps.size(), 0);
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i]->OnCompleted.AddListener([this, i] {
                ++completed[i];
                if (i + 1 < steps.size()) manager->ActivateOnboarding(&steps[i + 1]->gameObject());
            });
        }
    }

    bool Canvas(size_t i) const { return steps[i]->onboardingCanvas->activeSelf(); }
    bool Shown(size_t i) const { return steps[i]->gameObject().activeSelf(); }
    // The object the line is drawn to, or nothing while it is off.
    const SceneObject* PointedAt() const {
        return pointer->isActive && line->enabled() ? pointer->currentTransform.get() : nullptr;
    }

    OnboardingManager* manager = nullptr;
    TargetIndicator* pointer = nullptr;
    platform::LineRenderer* line = nullptr;
    SceneObject* arrow = nullptr;
    std::vector<OnboardingObject*> steps;
    std::vector<int> completed;
};

class OnboardingTest : public ShopTest {
protected:
    void Open(const std::vector<std::string>& names = {"Step1", "Step2", "Step3", "Step4"}) {
        scene = std::make_unique<TutorialScene>(*world, names);
    }
    std::unique_ptr<TutorialScene> scene;
};

TEST_F(OnboardingTest, ANewPlayerSeesTheFirstStepPointedAtALevelLineAfterATenthOfASecond) {
    Open();
    world->Step(0.02f);
    EXPECT_TRUE(scene->Canvas(0));
    EXPECT_FALSE(scene->Canvas(1)) << "a step not yet reached shows nothing";
    EXPECT_EQ(scene->PointedAt(), nullptr);
    RunFor(0.06f);
    EXPECT_EQ(scene->PointedAt(), nullptr);
    RunFor(0.06f);
    ASSERT_EQ(scene->PointedAt(), &scene->steps[0]->gameObject());
    EXPECT_TRUE(scene->arrow->activeSelf());
    EXPECT_EQ(scene->arrow->transform().parent(), &scene->steps[0]->transform());
    EXPECT_EQ(scene->arrow->transform().localPosition(), Vector3(0, 2, 0));

    scene->player->transform().SetPosition(Vector3(-2, 0.5f, -4));
    world->Step(0.02f);
    EXPECT_EQ(scene->line->GetPosition(0), Vector3(-2, 0.5f, -4));
    EXPECT_EQ(scene->line->GetPosition(1), Vector3(0, 0.5f, 0)) << "level at the player's height, not the step's";
    EXPECT_FALSE(StoredSettings::HasKey("Step1"));
}

TEST_F(OnboardingTest, AReturningPlayerRunsThroughTheStoredStepsToTheFirstNewOne) {
    for (const char* key : {"Step1", "Step2", "Step3"}) StoredSettings::SetString(key, "");
    Open();
    world->Step(0.02f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(scene->Shown(i)) << i;
        EXPECT_FALSE(scene->Canvas(i)) << i;
        EXPECT_TRUE(scene->steps[i]->isFinished) << i;
        EXPECT_EQ(scene->completed[i], 1) << i;
    }
    EXPECT_TRUE(scene->Canvas(3));
    EXPECT_FALSE(scene->steps[3]->isFinished);
    RunFor(0.12f);
    EXPECT_EQ(scene->PointedAt(), &scene->steps[3]->gameObject());
    EXPECT_EQ(scene->completed[3], 0);
    EXPECT_FALSE(StoredSettings::HasKey("Step4"));
    EXPECT_EQ(StoredSettings::GetString("Step1", "absent"), "") << "the key's value is the empty text";
}

// A step finished before its pointer showed must never be pointed at.
TEST_F(OnboardingTest, AStepCompletedWithinATenthOfASecondOfItsCheckIsNeverPointedAt) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* pointedAtLast;  // nullptr: nothing
    };
    const Case cases[] = {
        {"the last step", {"Only"}, nullptr},
        {"a step that chains the next", {"First", "Second"}, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.steps);
        world->Step(0.02f);
        RunFor(0.04f);
        scene->steps[0]->Complete();
        std::vector<const SceneObject*> pointed;
        for (int frame = 0; frame < 20; ++frame) {
            world->Step(0.02f);
            if (const SceneObject* target = scene->PointedAt()) pointed.push_back(target);
        }
        for (const SceneObject* target : pointed) EXPECT_NE(target, &scene->steps[0]->gameObject());
        if (c.pointedAtLast) {
            ASSERT_FALSE(pointed.empty());
            EXPECT_EQ(pointed.back()->name, c.pointedAtLast);
        } else {
            EXPECT_TRUE(pointed.empty());
            EXPECT_NE(scene->arrow->transform().parent(), &scene->steps[0]->transform());
        }
        scene.reset();
        Restart();
        StoredSettings::DeleteAll();
    }
}

TEST_F(OnboardingTest, WalkingIntoATriggerStepCompletesItOnceAndOnlyForThePlayer) {
    Open({"Gate", "Next"});
    scene->steps[0]->isTrigger = true;
    RunFor(0.2f);
    ASSERT_EQ(scene->PointedAt(), &scene->steps[0]->gameObject());

    SceneObject& stray = world->CreateObject("Stray");
    stray.AddComponent<platform::Rigidbody>().isKinematic = true;
    stray.AddComponent<platform::SphereCollider>().radius = 0.4f;
    stray.transform().SetPosition(Vector3(0, 3, 0));
    RunFor(0.1f);
    EXPECT_TRUE(scene->Shown(0)) << "only the player completes a step";

    scene->player->transform().SetPosition(Vector3(0, 1, 0));
    world->Step(0.02f);
    EXPECT_FALSE(scene->Shown(0));
    EXPECT_TRUE(StoredSettings::HasKey("Gate"));
    EXPECT_EQ(scene->completed[0], 1);
    EXPECT_EQ(scene->PointedAt(), nullptr) << "the pointer goes off until the next step shows";
    scene->player->transform().SetPosition(Vector3(0, 1, -6));
    RunFor(0.1f);
    scene->player->transform().SetPosition(Vector3(0, 1, 0));
    RunFor(0.1f);
    EXPECT_EQ(scene->completed[0], 1) << "a hidden step takes no more triggers";
    EXPECT_EQ(scene->PointedAt(), &scene->steps[1]->gameObject());
}

TEST_F(OnboardingTest, DisablingAStepStoresAndHidesItWithoutItsEventAndStopsPointingAtIt) {
    Open({"Step1", "Step2"});
    RunFor(0.2f);
    ASSERT_EQ(scene->PointedAt(), &scene->steps[0]->gameObject());
    scene->steps[0]->DisableOnboarding();
    EXPECT_TRUE(StoredSettings::HasKey("Step1"));
    EXPECT_FALSE(scene->Shown(0));
    EXPECT_EQ(scene->completed[0], 0);
    EXPECT_EQ(scene->PointedAt(), nullptr);
}

TEST_F(OnboardingTest, StepsWhoseKeysClashAreReportedAtStart) {
    struct Case {
        std::vector<std::string> steps;
        std::vector<std::string> warnings;  // a part of each expected warning
    };
    const Case cases[] = {
        {{"Step1", "Step2"}, {}},
        {{"Step1", "Shop", "Step1", "Shop", "Step1"}, {"two steps are named \"Step1\"", "two steps are named \"Shop\""}},
        {{"CoinValue", "Step2"}, {"the step \"CoinValue\" is named like the shop's stored setting"}},
        {{"Step1", "FirstSheepShaved"}, {"the step \"FirstSheepShaved\" is named like the shop's stored setting"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.front() + ", " + c.steps[1]);
        LogCapture log;
        Open(c.steps);
        world->Step(0.02f);
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
        for (const std::string& warning : c.warnings) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << warning;
        }
        scene.reset();
        Restart();
    }
}

}  // namespace
