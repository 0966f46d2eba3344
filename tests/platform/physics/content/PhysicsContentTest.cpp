/*
 * Checks that component names in scene files create the matching engine classes and that their
 * JSON fields arrive in them. Each Case pairs a type name and its fields with type-erased
 * functions built by Of, so a single parameterised test can write a scene, load it and inspect the
 * result for all classes. Registration has to come before loading, and it runs again for each
 * test, so repeated calls must be harmless.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/content/PhysicsContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

// A component a scene file names, what it sets, and how the engine class shows it.
struct Case {
    const char* type;
    const char* fields;
    std::type_index engineClass;
    std::function<Component*(SceneObject&)> get;  // GetComponent of the engine class
    std::function<bool(Component&)> took;         // the fields took effect

    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.type; }
};

// Hides T behind Component so that different classes fit in one table. The predicate is captured
// by value because the Case outlives this call, and its cast relies on being given the component
// that get returned.
template <class T>
Case Of(const char* type, const char* fields, std::function<bool(T&)> took) {
    return {type, fields, typeid(T), [](SceneObject& o) -> Component* { return o.GetComponent<T>(); },
            [took](Component& c) { return took(static_cast<T&>(c)); }};
}

const Case kCases[] = {
    Of<BoxCollider>("BoxCollider", R"({"isTrigger": true, "size": [1, 2, 3]})",
                    [](BoxCollider& b) { return b.isTrigger && b.size == Vector3(1, 2, 3); }),
    Of<SphereCollider>("SphereCollider", R"({"center": [0, 1, 0], "radius": 2})",
                       [](SphereCollider& s) { return s.center == Vector3(0, 1, 0) && s.radius == 2; }),
    Of<CapsuleCollider>("CapsuleCollider", R"({"height": 3, "direction": 2})",
                        [](CapsuleCollider& c) { return c.height == 3 && c.direction == 2 && !c.isTrigger; }),
    Of<Rigidbody>("Rigidbody", R"({"mass": 4, "isKinematic": true, "constraints": "FreezeRotation"})",
                  [](Rigidbody& r) {
                      // Gravity is not among the fields above, so this also checks that a field
                      // left out keeps its default; the capsule does the same with isTrigger.
                      return r.mass == 4 && r.isKinematic && r.useGravity && r.constraints == RigidbodyConstraints::FreezeRotation;
                  }),
    Of<CharacterMotor>("CharacterMotor", R"({"speed": 6, "faceDirection": false})",
                       [](CharacterMotor& m) { return m.speed == 6 && !m.faceDirection; }),
};

class PhysicsContentTest : public ::testing::TestWithParam<Case> {
protected:
    PhysicsContentTest() { RegisterPhysicsContent(); }
    platform_fixtures::SceneFiles files;
};

TEST_P(PhysicsContentTest, SceneComponentIsTheEngineClass) {
    const Case& c = GetParam();
    // Stops the test here if the name is unknown, as the next line dereferences the entry.
    ASSERT_NE(ComponentRegistry::Find(c.type), nullptr);
    EXPECT_EQ(ComponentRegistry::Find(c.type)->type, c.engineClass);
    files.WriteComponent("One", c.type, c.fields);
    SceneObject& thing = files.Load("One");
    Component* component = c.get(thing);
    ASSERT_NE(component, nullptr);
    // The typeid of the dereferenced pointer is the runtime class, so a subclass, which
    // GetComponent could also return, would fail here.
    EXPECT_EQ(std::type_index(typeid(*component)), c.engineClass);
    EXPECT_TRUE(c.took(*component));
}

INSTANTIATE_TEST_SUITE_P(Classes, PhysicsContentTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.type); });

// A motor must refuse the trigger setting by name instead of silently ignoring it. The error joins
// component and field with a dot, which tells the scene author where to look.
TEST(PhysicsContentRegistrationTest, CharacterMotorHasNoTriggerFieldOfItsCollider) {
    RegisterPhysicsContent();
    platform_fixtures::SceneFiles files;
    files.WriteComponent("Motor", "CharacterMotor", R"({"isTrigger": true})");
    platform::ContentError e = files.LoadError("Motor");
    EXPECT_EQ(e.field(), "CharacterMotor.isTrigger") << e.what();
    EXPECT_NE(e.problem().find("unknown field"), std::string::npos) << e.what();
}

}  // namespace
