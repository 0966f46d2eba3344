/*
 * Loads a scene file that names both touch components by type, and checks that the engine's own
 * classes are created with their fields filled in.
 */
#include <gtest/gtest.h>

#include "platform/touch/DualStickAnimator.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/content/TouchContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

TEST(TouchContentTest, JoystickAndDualStickAnimatorAreTheEngineClasses) {
    // Has to run before Load(), which needs the two type names to be known.
    RegisterTouchContent();
    platform_fixtures::SceneFiles files;
    files.Write("scenes/Pad.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "Joystick", "fields": {"handleRange": 0.5, "floating": true, "background": null}},
        {"type": "DualStickAnimator", "fields": {"joystick": "Thing", "speedParameter": "Pace"}}]}]})");
    SceneObject& thing = files.Load("Pad");

    Joystick* joystick = thing.GetComponent<Joystick>();
    ASSERT_NE(joystick, nullptr);
    // typeid on the dereferenced pointer gives the dynamic type, so a derived class would fail.
    EXPECT_EQ(typeid(*joystick), typeid(Joystick));
    EXPECT_EQ(joystick->handleRange, 0.5f);
    EXPECT_TRUE(joystick->floating);

    DualStickAnimator* animator = thing.GetComponent<DualStickAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(typeid(*animator), typeid(DualStickAnimator));
    // The file gives only the object's name; the reference resolves to the Joystick on it.
    EXPECT_EQ(animator->joystick.get(), joystick);
    EXPECT_EQ(animator->speedParameter, "Pace");
}

}  // namespace
