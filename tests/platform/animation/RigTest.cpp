/*
 * Checks how a constraint's own weight combines with the weight of the Rig above it, and how
 * DampedTransform holds its settings. Each test builds its objects in a fresh World, so nothing
 * carries over between them.
 */
#include <gtest/gtest.h>

#include "platform/animation/DampedTransform.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/animation/Rig.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

TEST(RigTest, ConstraintsWorkWithTheirRigsWeight) {
    World world;
    SceneObject& root = world.CreateObject("Customer");
    Rig& rig = root.AddComponent<Rig>();
    SceneObject& arm = world.CreateObject("Arm", &root);
    auto& aim = arm.AddComponent<MultiAimConstraint>();
    aim.weight = 0.5f;

    rig.weight = 0;
    EXPECT_FLOAT_EQ(aim.effectiveWeight(), 0.0f);
    rig.weight = 1;
    EXPECT_FLOAT_EQ(aim.effectiveWeight(), 0.5f);
    rig.weight = 3;  // clamped
    // Both weights are out of range here: the plain product of 3 and -2 would be -6, but the
    // result must be 0.
    aim.weight = -2;
    EXPECT_FLOAT_EQ(aim.effectiveWeight(), 0.0f);

    SceneObject& loose = world.CreateObject("Loose");
    auto& damped = loose.AddComponent<DampedTransform>();
    EXPECT_FLOAT_EQ(damped.effectiveWeight(), 1.0f);  // no rig above
}

TEST(RigTest, DampedTransformKeepsItsSettings) {
    World world;
    SceneObject& head = world.CreateObject("Head");
    SceneObject& target = world.CreateObject("Target");
    auto& damped = head.AddComponent<DampedTransform>();
    EXPECT_FLOAT_EQ(damped.data.dampPosition, 0.5f);
    EXPECT_TRUE(damped.data.maintainAim);
    damped.data.constrainedObject = &head;
    damped.data.sourceObject = &target;
    damped.data.dampPosition = 0.1f;
    damped.data.dampRotation = 0.1f;
    // No frame is stepped between this call and the check, so the handle has to read empty at
    // once.
    world.Destroy(target);
    EXPECT_FALSE(damped.data.sourceObject);  // a handle: empty once its target goes
    EXPECT_EQ(damped.data.constrainedObject.get(), &head);
}

}  // namespace
