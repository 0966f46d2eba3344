/*
 * Steers the player round the farm scene by holding a finger on the on-screen joystick, and reads
 * back what the scene and its data folder hold. Load has to succeed first, as it finds the
 * joystick area that Stick works from. The walking helpers repeat one cycle: test the condition,
 * set the stick, step the world one frame. Their timeouts count the world's clock, not real time.
 */
#include "tests/shop/farm/FarmTest.h"

#include <cmath>

#include "app/runner/ContentRegistration.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputDriver.h"
#include "shop/GameManager.h"
#include "shop/stack/StackSystem.h"
#include "shop/sheep/WoolPack.h"

namespace farm_tests {

using platform::Vector2;
using platform::Vector3;

FarmTest::FarmTest() : catalogue(FARM_SOURCE_DIR "/assets") {
    RegisterContent();
}

void FarmTest::Load() {
    catalogue.Attach(*world);
    ASSERT_TRUE(world->LoadSceneNow("Farm"));
    // A finger held before a reload must not count as held now, or the next release would end a
    // touch this run never began.
    stickHeld = false;
    world->Step(kFrame);
    stickArea = ScriptedInput::FindStickArea(*world);
    ASSERT_TRUE(stickArea.has_value());
}

void FarmTest::RestartFarm() {
    Restart();
    Load();
}

// Splits at the first slash: "Truck/Sign/Canvas" looks for a root "Truck", then for "Sign/Canvas"
// below it. A root that lacks the child does not end the search, so a later root of the same name
// still gets its turn.
platform::SceneObject& FarmTest::Object(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (platform::SceneObject* object : world->roots()) {
        if (object->name != root) continue;
        if (slash == std::string::npos) return *object;
        if (platform::Transform* child = object->transform().Find(path.substr(slash + 1))) return child->gameObject();
    }
    throw std::runtime_error("no object " + path);
}

GameManager& FarmTest::Hub() { return *GameManager::Instance; }
StackSystem& FarmTest::Stack() { return *Hub().stackSystem; }
Vector3 FarmTest::PlayerPosition() { return Object("Player").transform().position(); }

void FarmTest::Stick(const Vector2& direction) {
    platform::InputDriver& driver = platform::InputDriver::Of(*world);
    const int finger = platform::InputScript::kStickFinger;
    if (direction.sqrMagnitude() <= 0) {
        if (stickHeld) driver.EndTouch(finger);
        stickHeld = false;
        return;
    }
    // A direction of length 1 lands on the rim: (-1, 0) is one radius left of the centre. While
    // held, the same finger is placed anew without a release between.
    driver.BeginTouch(finger, stickArea->centre + direction * stickArea->radius);
    stickHeld = true;
}

void FarmTest::Frame() { world->Step(kFrame); }

bool FarmTest::WalkUntil(const std::function<Vector3()>& point, const std::function<bool()>& done, float timeout) {
    const double end = world->clock().time + timeout;
    while (world->clock().time < end) {
        if (done()) {
            Stick(Vector2::zero);
            return true;
        }
        // Asked again each frame, so a moving target is followed.
        Vector3 to = point() - PlayerPosition();
        // Height is dropped and the rest scaled to full tilt: an offset of (3, 4) gives (0.6,
        // 0.8). Within 0.05 the stick is let go, which also avoids dividing by zero.
        Vector2 flat(to.x, to.z);
        // The camera looks along +z, so the stick's axes are the ground's x and z.
        Stick(flat.magnitude() > 0.05f ? flat / flat.magnitude() : Vector2::zero);
        Frame();
    }
    Stick(Vector2::zero);
    Frame();
    return done();
}

bool FarmTest::WalkTo(const Vector3& point, float near, float timeout) {
    return WalkUntil([point] { return point; },
                     [&] {
                         Vector3 to = point - PlayerPosition();
                         return std::hypot(to.x, to.z) <= near;
                     },
                     timeout);
}

bool FarmTest::WaitFor(const std::function<bool()>& done, float timeout) {
    Stick(Vector2::zero);
    const double end = world->clock().time + timeout;
    while (world->clock().time < end) {
        if (done()) return true;
        Frame();
    }
    // Tested once more, so a condition met by the last frame still counts.
    return done();
}

std::string FarmTest::StationFile(const std::string& name) const {
    const std::string path = folder.Station(name);
    return shop_fixtures::TempDataFolder::Exists(path) ? shop_fixtures::TempDataFolder::Read(path) : "<none>";
}

std::string FarmTest::StackFile() const {
    const std::string path = folder / "StackData.txt";
    return shop_fixtures::TempDataFolder::Exists(path) ? shop_fixtures::TempDataFolder::Read(path) : "<none>";
}

int FarmTest::LooseWoolPacks() {
    int count = 0;
    for (WoolPack* pack : world->FindObjectsOfType<WoolPack>()) {
        count += pack->gameObject().activeInHierarchy() && pack->gameObject().tag == "StackableObject";
    }
    return count;
}

Vector3 FarmTest::NearestLooseWoolPack() {
    // With no loose pack this stays the player's own position, so WalkUntil sees no offset and
    // releases the stick.
    Vector3 best = PlayerPosition();
    float bestDistance = 1e9f;
    for (WoolPack* pack : world->FindObjectsOfType<WoolPack>()) {
        if (!pack->gameObject().activeInHierarchy() || pack->gameObject().tag != "StackableObject") continue;
        float d = Vector3::Distance(pack->transform().position(), PlayerPosition());
        if (d < bestDistance) {
            bestDistance = d;
            best = pack->transform().position();
        }
    }
    return best;
}

int FarmTest::CarriedCount() { return static_cast<int>(Stack().stack.items.size()); }

}  // namespace farm_tests
