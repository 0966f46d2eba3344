#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/runner/ScriptedInput.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/math/Vector3.h"
#include "tests/shop/fixtures/ShopTest.h"

class GameManager;
class StackSystem;

namespace farm_tests {

// The farm scene of assets/ loaded headless over a fresh data folder. The player is driven
// the way a replayed session drives it: a finger on the on-screen joystick.
class FarmTest : public shop_fixtures::ShopTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    FarmTest();
    void Load();
    // Closes the run and loads the farm again over the same data folder.
    void RestartFarm();

    // By its path from a root ("Canvas/Money/MoneyText"), hidden or not.
    platform::SceneObject& Object(const std::string& path);
    template <class T>
    T& Get(const std::string& name) {
        T* component = Object(name).GetComponent<T>();
        if (!component) throw std::runtime_error(name + " lacks the component asked for");
        return *component;
    }
    GameManager& Hub();
    StackSystem& Stack();
    platform::Vector3 PlayerPosition();

    void Frame();                        // one frame of the stick as it is held
    void Stick(const platform::Vector2& direction);  // zero lets go
    // Steers toward the point (on the ground plane) until within `near`; false after `timeout`.
    bool WalkTo(const platform::Vector3& point, float near = 0.3f, float timeout = 20.0f);
    // Runs frames with the stick released until the condition holds; false after `timeout`.
    bool WaitFor(const std::function<bool()>& done, float timeout = 20.0f);
    bool WalkUntil(const std::function<platform::Vector3()>& point, const std::function<bool()>& done,
                   float timeout = 30.0f);

    std::string StationFile(const std::string& name) const;
    std::string StackFile() const;
    int CarriedCount();
    int LooseWoolPacks();                  // out of the pool and not carried
    platform::Vector3 NearestLooseWoolPack();  // the player's own position when there is none

    platform::ContentCatalogue catalogue;
    std::optional<platform::InputScript::StickArea> stickArea;
    bool stickHeld = false;
};

}  // namespace farm_tests
