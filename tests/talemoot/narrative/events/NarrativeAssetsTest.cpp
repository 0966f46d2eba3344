/*
 * Checks what happens on the first frame to conditions and effects that refer to shared
 * definitions and shared custom assets. Two of each are created in a scene, one frame runs, and
 * the counters in the assets and the global lists of quests and actors show the outcome.
 */
#include <gtest/gtest.h>

#include <memory>

#include "talemoot/narrative/conditions/CustomCondition.h"
#include "talemoot/narrative/conditions/NarrativeCondition.h"
#include "talemoot/narrative/effects/CustomEffect.h"
#include "talemoot/narrative/effects/NarrativeEffect.h"
#include "tests/talemoot/narrative/fixtures/GameScene.h"

namespace Talemoot {
namespace {

class CountedCondition : public CustomCondition {
public:
    // Mutable because Start is const in the base class and still has to count its calls.
    mutable int starts = 0;
    void Start() const override { ++starts; }
};

class CountedEffect : public CustomEffect {
public:
    mutable int starts = 0;
    void Start() const override { ++starts; }
};

// At their first frame conditions and effects list their actor or quest with the manager and
// start their custom asset, once however many share it.
TEST(NarrativeAssetsTest, FirstFrameListsDefinitionsAndStartsSharedAssetsOnce) {
    fixtures::GameScene scene;
    auto condition_asset = std::make_shared<CountedCondition>();
    auto effect_asset = std::make_shared<CountedEffect>();
    for (int i = 0; i < 2; ++i) {
        auto& condition = scene.world.CreateObject("Condition").AddComponent<NarrativeCondition>();
        condition.value_data = scene.quest;
        condition.value_custom = condition_asset;
        auto& effect = scene.world.CreateObject("Effect").AddComponent<NarrativeEffect>();
        effect.value_data = scene.npc_data;
        effect.value_custom = effect_asset;
    }
    // Creating the components lists nothing yet; that takes a frame.
    EXPECT_TRUE(QuestData::GetAll().empty());
    scene.Frames();
    // Two conditions share this asset, so a start per component would give 2.
    EXPECT_EQ(condition_asset->starts, 1);
    EXPECT_EQ(effect_asset->starts, 1);
    EXPECT_TRUE(condition_asset->inited && effect_asset->inited);
    // Both conditions carry the same quest, which is listed once.
    EXPECT_EQ(QuestData::GetAll().size(), 1u);
    EXPECT_EQ(ActorData::Get("npc"), scene.npc_data);
}

}  // namespace
}  // namespace Talemoot
