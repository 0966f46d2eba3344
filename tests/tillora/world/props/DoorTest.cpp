/*
 * Checks that using a door flips its open state and carries it over to the collider and the
 * animator. A use goes through Selectable to the Door beside it, so a frame is stepped first to
 * let the components start. The second test leaves both parts out and calls OnUse directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tillora/world/WorldContent.h"
#include "tillora/world/props/Door.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

TEST(DoorUse, EachUseOpensOrClosesItsColliderAndAnimator) {
    platform::World world;
    fixtures::FakePlayerCharacter player(0, {0, 0, 1});
    platform::SceneObject& obj = world.CreateObject("Door");
    auto& box = obj.AddComponent<platform::BoxCollider>();
    auto& select = obj.AddComponent<Selectable>();
    auto& door = obj.AddComponent<Door>();
    auto controller = std::make_shared<platform::AnimatorController>();
    // The parameter has to be declared on the controller under the name the door sets, or there
    // would be nothing to read back below.
    controller->parameters.push_back({"Open", platform::AnimatorControllerParameterType::Bool});
    // The animator sits on a child object, so the door has to look below itself to find it.
    auto& animator = world.CreateObject("Panel", &obj).AddComponent<platform::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    world.Step(0.02f);
    EXPECT_FALSE(door.opened) << "every scene start finds it closed";

    select.Use(player, {0, 0, 0});
    EXPECT_TRUE(door.opened);
    // A trigger collider reports contacts without blocking, so the door opens without the collider
    // being removed or disabled.
    EXPECT_TRUE(box.isTrigger) << "open, the player passes";
    EXPECT_TRUE(animator.GetBool("Open"));

    select.Use(player, {0, 0, 0});
    EXPECT_FALSE(door.opened);
    EXPECT_FALSE(box.isTrigger);
    EXPECT_FALSE(animator.GetBool("Open"));
}

TEST(DoorUse, WithoutColliderOrAnimatorStillFlips) {
    platform::World world;
    fixtures::FakePlayerCharacter player(0);
    platform::SceneObject& obj = world.CreateObject("Gate");
    obj.AddComponent<Selectable>();
    auto& door = obj.AddComponent<Door>();
    world.Step(0.02f);
    door.OnUse(player);
    EXPECT_TRUE(door.opened);
}

}  // namespace
}  // namespace Tillora
