/*
 * Loads a scene from JSON and checks that an event bound in it can switch another object off. The
 * component types must be registered before the load, because the file names them by text.
 */
#include <gtest/gtest.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/EventList.h"
#include "platform/core/content/CoreContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

// Calls its bound list when told to, as a game's event would.
class Trigger : public Component {
public:
    // Filled from the scene file through Declare, under the same field name.
    EventList<> fired;
    template <class D>
    static void Declare(D& d) {
        d.Field("fired", &Trigger::fired);
    }
};

TEST(CoreContentTest, ActiveSwitchShowsAndHidesItsObjectFromABinding) {
    RegisterCoreContent();
    ComponentRegistry::Register<Trigger>("Trigger");
    platform_fixtures::SceneFiles files;
    files.Write("scenes/Gate.json", R"({"roots": [
        {"name": "Thing", "components": [{"type": "Trigger", "fields": {"fired": [
            {"target": "Station", "op": "SetActive", "arg": false}]}}]},
        {"name": "Station", "components": [{"type": "ActiveSwitch"}]}]})");
    SceneObject& thing = files.Load("Gate");
    SceneObject* station = files.world.Find("Station");
    ASSERT_NE(station, nullptr);
    ActiveSwitch* activeSwitch = station->GetComponent<ActiveSwitch>();
    ASSERT_NE(activeSwitch, nullptr);
    // Compares the exact class, so a subclass found by the lookup would fail.
    EXPECT_EQ(typeid(*activeSwitch), typeid(ActiveSwitch));

    thing.GetComponent<Trigger>()->fired.Invoke();
    EXPECT_FALSE(station->activeSelf());
    // The switch sits on the object it has just hidden, and must still work from there.
    activeSwitch->SetActive(true);
    EXPECT_TRUE(station->activeSelf());
}

}  // namespace
