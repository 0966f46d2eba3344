#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/tillora/ui/fx/fixtures/SandboxFx.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/ui/fx/ItemDragFX.h"
#include "tillora/ui/fx/ItemMergeFX.h"
#include "tillora/ui/fx/ItemSelectedFX.h"
#include "tillora/ui/fx/ItemTakeFX.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::SceneObject;

bool Within(const platform::Transform& part, const SceneObject& root) {
    for (const platform::Transform* t = &part; t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

// What a made effect lacks to show; empty when it has everything.
std::string TakeLacks(SceneObject& made) {
    auto* fx = made.GetComponent<ItemTakeFX>();
    if (!fx) return "no ItemTakeFX on the root";
    if (!fx->icon) return "no icon";
    if (!Within(fx->icon->transform(), made)) return "the icon is outside the effect";
    if (fx->fx_speed <= 0) return "it never moves";
    return "";
}

// A hint needs its icon and title inside its group, the title on a canvas drawn in the world.
template <class FX>
std::string HintLacks(SceneObject& made) {
    auto* fx = made.GetComponent<FX>();
    if (!fx) return "the root has not the effect";
    if (!fx->icon_group || !fx->icon || !fx->title) return "a part is unset";
    if (!Within(fx->icon->transform(), *fx->icon_group) || !Within(fx->title->transform(), *fx->icon_group)) return "a part is outside the group";
    if (!Within(fx->icon_group->transform(), made)) return "the group is outside the effect";
    auto* canvas = fx->title->template GetComponentInParent<platform::Canvas>();
    if (!canvas || canvas->renderMode != platform::RenderMode::WorldSpace) return "the title is not on a world canvas";
    return "";
}

struct EffectTemplate {
    const char* name;
    platform::TemplateRef AssetData::*field;
    std::string (*lacks)(SceneObject&);

    friend void PrintTo(const EffectTemplate& e, std::ostream* out) { *out << e.name; }
};

const EffectTemplate kEffects[] = {
    {"Take", &AssetData::item_take_fx, &TakeLacks},
    {"Drag", &AssetData::item_drag_fx, &HintLacks<ItemDragFX>},
    {"Selected", &AssetData::item_select_fx, &HintLacks<ItemSelectedFX>},
    {"Merge", &AssetData::item_merge_fx, &HintLacks<ItemMergeFX>},
};

class ItemFxContent : public ::testing::TestWithParam<EffectTemplate> {};

// The game's settings name each item effect's template, and a copy made from it carries the effect
// with the parts it draws with.
TEST_P(ItemFxContent, TheGameNamesATemplateThatCarriesTheEffect) {
    fixtures::SandboxFx c;
    ASSERT_TRUE(c.Open("PlayerSandbox", 0));
    const AssetData* assets = AssetData::Get();
    ASSERT_NE(assets, nullptr);
    const platform::TemplateRef& tpl = assets->*GetParam().field;
    ASSERT_NE(tpl, nullptr) << "the settings name no template";
    SceneObject& made = c.world.Instantiate(*tpl, {0, 0, 0}, platform::Quaternion::identity);
    EXPECT_EQ(GetParam().lacks(made), "");
}

INSTANTIATE_TEST_SUITE_P(Effects, ItemFxContent, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

// Playing the sandbox: the interface makes the one drag cursor (no selected-slot cursor, the game
// counting as mobile), and a placed well, an object with groups, gets its merge hint.
TEST(ItemFxInGame, TheSandboxMakesTheDragCursorAndMergeHints) {
    fixtures::SandboxFx c;
    ASSERT_TRUE(c.Open("PlayerSandbox"));
    EXPECT_EQ(c.world.FindObjectsOfType<ItemDragFX>(true).size(), 1u);
    EXPECT_EQ(c.world.FindObjectsOfType<ItemSelectedFX>(true).size(), 0u);

    platform::TemplateRef well = c.catalogue.Template("templates/tillora/world/Well.json");
    ASSERT_NE(well, nullptr);
    SceneObject& placed = c.world.Instantiate(*well, {3, 0, 3}, platform::Quaternion::identity);
    c.Run(3);
    ItemMergeFX* hint = nullptr;
    for (ItemMergeFX* fx : c.world.FindObjectsOfType<ItemMergeFX>(true)) {
        if (fx->target && &fx->target->gameObject() == &placed) hint = fx;
    }
    ASSERT_NE(hint, nullptr) << "the well has no merge hint";
    EXPECT_EQ(hint->transform().position(), placed.transform().position());
    ASSERT_NE(hint->icon_group, nullptr);
    EXPECT_FALSE(hint->icon_group->activeSelf()) << "hidden while no selected item merges with it";
}

}  // namespace
}  // namespace Tillora
