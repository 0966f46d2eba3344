/*
 * Loads scene files whose Animator names a controller file, then checks the finished component or
 * the error that a broken controller gives. The fixture registers the animation content before a
 * test loads anything and writes one good controller. The parameterised suite writes a bad
 * controller from its table instead, loads a scene that refers to it, and compares the error's
 * file, field and problem with the row.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/Rig.h"
#include "platform/animation/content/AnimationContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

// Idle is the default state, which the loading test reads back as the current one. Run's event at
// 0.25 lies inside its length of 0.5.
constexpr const char* kController = R"({
    "parameters": {"Go": "Trigger", "Speed": "Float"},
    "states": [{"name": "Idle"}, {"name": "Run", "length": 0.5, "events": [{"time": 0.25, "function": "Step"}]}],
    "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"mode": "If", "parameter": "Go"}]}],
    "default": "Idle"})";

class AnimationContentTest : public ::testing::Test {
protected:
    AnimationContentTest() {
        RegisterAnimationContent();
        files.Write("animators/Walker.json", kController);
    }
    platform_fixtures::SceneFiles files;
};

TEST_F(AnimationContentTest, AnimatorIsTheEngineClassWithTheControllerFile) {
    files.Write("scenes/Walk.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "Animator", "fields": {"controller": "animators/Walker.json", "speed": 2}},
        {"type": "Rig", "fields": {"weight": 0.5}}]}]})");
    SceneObject& thing = files.Load("Walk");
    Animator* animator = thing.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // For a polymorphic class typeid gives the dynamic type, so a class derived from Animator
    // would fail here even though GetComponent had found it.
    EXPECT_EQ(typeid(*animator), typeid(Animator));
    EXPECT_EQ(animator->speed, 2);
    ASSERT_TRUE(animator->hasController());
    EXPECT_EQ(animator->runtimeAnimatorController()->name, "animators/Walker.json");
    EXPECT_TRUE(animator->HasParameter("Go"));
    EXPECT_TRUE(animator->HasParameter("Speed"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    ASSERT_NE(thing.GetComponent<Rig>(), nullptr);
    EXPECT_EQ(thing.GetComponent<Rig>()->weight, 0.5f);
}

// One broken controller and the error it must give. The name also becomes the scene's file name
// and part of the test's name, so it has to be unique and made of letters and digits.
struct ControllerError {
    const char* name;
    const char* controller;  // the file's text; null: the file is missing
    const char* file;        // the file the error names
    const char* field;       // the field it names
    const char* problem;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const ControllerError& e, std::ostream* out) { *out << e.name; }
};

// Only the Missing row expects the error to name the scene and its component field, since there is
// no controller file to point into. The others expect the controller file and a path within it,
// such as transitions[0].conditions[0].mode.
const ControllerError kControllerErrors[] = {
    {"Missing", nullptr, "scenes/Missing.json", "Animator.controller",
     "an animator controller file 'animators/Broken.json' not found"},
    {"UnknownParameterKind", R"({"parameters": {"Go": "Button"}})", "animators/Broken.json", "parameters.Go",
     "parameter 'Go' has the unknown kind 'Button'"},
    {"UnknownCondition", R"({"parameters": {"Go": "Trigger"}, "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"mode": "Maybe", "parameter": "Go"}]}]})",
     "animators/Broken.json", "transitions[0].conditions[0].mode", "unknown condition 'Maybe'"},
    {"Malformed", R"({"states": [{"length": 1}]})", "animators/Broken.json", "states[0].name",
     "malformed animator controller"},
    {"WrongType", R"({"states": [{"name": "A", "events": [{"time": "soon", "function": "Step"}]}]})",
     "animators/Broken.json", "states[0].events[0].time", "expected a number, got a string"},
    // A number beyond a double: the JSON library refuses it, and the animator file is the one named.
    {"HugeNumber", R"({"states": [{"name": "A"}, {"name": "B", "length": 1e400}]})", "animators/Broken.json",
     "states[1].length", "the number is out of range"},
    {"HugeThreshold", R"({"parameters": {"Speed": "Float"}, "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"to": "B", "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": -1e400}]}]})",
     "animators/Broken.json", "transitions[0].conditions[0].threshold", "the number is out of range"},
};

class ControllerErrorTest : public AnimationContentTest, public ::testing::WithParamInterface<ControllerError> {};

TEST_P(ControllerErrorTest, ErrorNamesTheControllerFileAndWhereItIsUsed) {
    const ControllerError& c = GetParam();
    // The Missing row has a null text, so nothing is written and the scene's path leads nowhere.
    if (c.controller) files.Write("animators/Broken.json", c.controller);
    files.WriteComponent(c.name, "Animator", R"({"controller": "animators/Broken.json"})");
    ContentError e = files.LoadError(c.name);
    EXPECT_EQ(e.file(), c.file) << e.what();
    EXPECT_EQ(e.field(), c.field) << e.what();
    // The problem is matched as a part of the message, while file and field must match in full.
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    // When the controller exists the error names that file, so the scene, object and field that
    // led to it must come through referencedFrom.
    if (c.controller) {
        EXPECT_EQ(e.referencedFrom(), std::string("scenes/") + c.name + ".json, object 'Thing', field 'Animator.controller'");
        EXPECT_NE(std::string(e.what()).find("animators/Broken.json"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Controllers, ControllerErrorTest, ::testing::ValuesIn(kControllerErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
