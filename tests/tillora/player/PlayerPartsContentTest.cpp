/*
 * Loads the player sandbox and checks the player's parts against the content they depend on. The
 * parameter names are read from the animation driver and looked up in the controller, then walking
 * and death are played to see that the controller's states follow. Death comes after the walk
 * because the animator is expected to stay in that state. The last checks read only the actions on
 * the pond and on two food items, so the player's state no longer matters to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/content/Resources.h"
#include "platform/core/SceneObject.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/player/actions/ActionDrinkPond.h"
#include "tillora/player/actions/ActionEat.h"
#include "tillora/player/anim/PlayerCharacterAnim.h"
#include "tillora/player/attributes/PlayerCharacterAttribute.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using Kind = platform::AnimatorControllerParameterType;

// The sandbox player comes with attributes at their start values and an animation driver whose
// every parameter name the player's animator controller knows, with the kind the driver sets.
TEST(PlayerPartsContent, TheSandboxPlayerHasAttributesAndAnAnimatorForEveryNameOfItsDriver) {
    fixtures::ContentWorld sandbox;
    ASSERT_TRUE(sandbox.world.LoadSceneNow("PlayerSandbox"));
    sandbox.world.Step(0.02f);
    PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);

    auto* attr = player->GetComponent<PlayerCharacterAttribute>();
    ASSERT_NE(attr, nullptr);
    // Equality shows that the player hands out this very component as its attribute part, not
    // merely that it has one.
    EXPECT_EQ(player->AttributePart(), static_cast<PlayerAttributePart*>(attr));
    for (AttributeType type : {AttributeType::Health, AttributeType::Energy, AttributeType::Hunger}) {
        EXPECT_TRUE(attr->HasAttribute(type));
        // The tolerance leaves room for a slight change during the one step already run.
        EXPECT_NEAR(attr->GetAttributeValue(type), 100, 0.1f);
    }

    auto* anim = player->GetComponent<PlayerCharacterAnim>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->enabled()) << "it found its animator";
    const platform::Animator* animator = anim->animator.get();
    ASSERT_TRUE(animator && animator->hasController());
    // Pairs each name held by the driver with the kind it must have in the controller. A parameter
    // added to the driver is checked only once it has a row here.
    const std::vector<std::pair<std::string, Kind>> names{
        {anim->move_anim, Kind::Bool},      {anim->move_side_x, Kind::Float},   {anim->move_side_z, Kind::Float},
        {anim->attack_anim, Kind::Trigger}, {anim->attack_speed, Kind::Float},  {anim->take_anim, Kind::Trigger},
        {anim->craft_anim, Kind::Bool},     {anim->build_anim, Kind::Trigger},  {anim->damaged_anim, Kind::Trigger},
        {anim->death_anim, Kind::Trigger},  {anim->sleep_anim, Kind::Bool},     {anim->fish_anim, Kind::Bool},
        {anim->dig_anim, Kind::Trigger},    {anim->water_anim, Kind::Trigger},  {anim->hoe_anim, Kind::Trigger},
        {anim->ride_anim, Kind::Bool},      {anim->swim_anim, Kind::Bool},      {anim->climb_anim, Kind::Bool}};
    for (const auto& [name, kind] : names) {
        const auto* parameter = animator->runtimeAnimatorController()->FindParameter(name);
        // A missing name ends the test because the next line reads the parameter; a wrong kind is
        // only recorded, so the remaining names are still checked.
        ASSERT_NE(parameter, nullptr) << name;
        EXPECT_EQ(parameter->type, kind) << name;
    }

    // Walking plays the walk; a death plays the death and stays there.
    player->MoveTo(player->transform().position() + platform::Vector3(0, 0, -3));
    // 30 steps of 0.02 make 0.6 seconds, and the walk must still be playing at the end of them.
    for (int i = 0; i < 30; ++i) sandbox.world.Step(0.02f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Move");
    // Calls the driver's handler directly, so this checks the animation without first bringing
    // health down to zero.
    anim->OnDeath();
    // 120 steps make 2.4 seconds, and the state is read only afterwards, so a death that fell back
    // to another state by then would fail.
    for (int i = 0; i < 120; ++i) sandbox.world.Step(0.02f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Death");

    // The pond gives a drink; berries and roast mushrooms can be eaten.
    platform::SceneObject* pond = sandbox.world.Find("Pond");
    ASSERT_NE(pond, nullptr);
    const Selectable* select = pond->GetComponent<Selectable>();
    // The size is checked before the index below is used, and the order counts: drinking has to be
    // the second action.
    ASSERT_TRUE(select && select->actions.size() == 2) << "fishing, then drinking";
    EXPECT_NE(dynamic_cast<const ActionDrinkPond*>(select->actions[1].get()), nullptr);
    for (const char* path : {"tillora/items/Berry", "tillora/items/RoastMushroom"}) {
        auto item = platform::Resources::Load<ItemData>(path);
        ASSERT_TRUE(item && item->actions.size() == 1) << path;
        EXPECT_NE(dynamic_cast<const ActionEat*>(item->actions[0].get()), nullptr) << path;
    }
}

}  // namespace
}  // namespace Tillora
