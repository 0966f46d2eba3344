/*
 * Checks that the item panel shows the carried count of each of five stack types and hides a count
 * that is not above zero. The fixture gives each type a text under its own holder object and hands
 * the texts to the panel. The tests then read the text and the holder's active state, first after
 * direct calls and then after a restore and transfers of the stack.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "shop/presentation/ItemPanel.h"
#include "shop/stack/StackSystem.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;

namespace {

class ItemPanelTest : public ShopTest {
protected:
    ItemPanelTest() : scene(*world) {
        // Made up front: the canvas's event system asks for it while the frame walks the systems.
        world->GetSystem<platform::InputSystem>();
        for (StackType type : kCounted) {
            platform::SceneObject& holder = world->CreateObject("Count", &scene.panel->gameObject());
            texts[type] = &world->CreateObject("Text", &holder).AddComponent<platform::Text>();
        }
        scene.panel->woolPackText = texts[StackType::WoolPack];
        scene.panel->tshirtText = texts[StackType::TShirt];
        scene.panel->dressText = texts[StackType::Dress];
        scene.panel->pantsText = texts[StackType::Pants];
        scene.panel->skirtText = texts[StackType::Skirt];
    }
    bool Shown(StackType type) { return texts[type]->transform().parent()->gameObject().activeSelf(); }
    // A hidden holder wins over its text: after a count of 0 the text reads "0", yet this returns
    // "hidden".
    std::string Shows(StackType type) { return Shown(type) ? texts[type]->text : "hidden"; }

    static constexpr StackType kCounted[] = {StackType::WoolPack, StackType::TShirt, StackType::Dress,
                                             StackType::Pants, StackType::Skirt};
    ShopScene scene;
    std::map<StackType, platform::Text*> texts;
};

TEST_F(ItemPanelTest, EachCountShowsItsDigitsOnlyAboveZero) {
    ItemPanel& panel = *scene.panel;
    for (StackType type : kCounted) {
        SCOPED_TRACE(StackTypeName(type));
        panel.SetText(type, 12);
        EXPECT_EQ(Shows(type), "12");
        panel.SetText(type, 0);
        EXPECT_EQ(texts[type]->text, "0");
        EXPECT_FALSE(Shown(type));
        panel.SetText(type, -1);
        EXPECT_FALSE(Shown(type));
    }
    // Neither type has a text here, so these calls must leave the five holders hidden.
    panel.SetText(StackType::Grass, 3);
    panel.SetText(StackType::Sheep, 3);
    for (StackType type : kCounted) EXPECT_FALSE(Shown(type));
}

TEST_F(ItemPanelTest, TheRestoreAndEveryTransferRefreshTheCounts) {
    // Puts a stale 9 everywhere, so the checks below pass only if the restore refreshes even the
    // types that are not carried.
    for (StackType type : kCounted) scene.panel->SetText(type, 9);
    // The two 6 entries come back as two wool packs and the 2 as one shirt.
    TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[6,6,2]}");
    world->Step(0.02f);
    EXPECT_EQ(Shows(StackType::WoolPack), "2");
    EXPECT_EQ(Shows(StackType::TShirt), "1");
    EXPECT_EQ(Shows(StackType::Dress), "hidden");
    EXPECT_EQ(Shows(StackType::Pants), "hidden");
    EXPECT_EQ(Shows(StackType::Skirt), "hidden");

    scene.stack->UnloadObject(StackType::TShirt);
    EXPECT_EQ(Shows(StackType::TShirt), "hidden");
    scene.stack->TryPickUp(scene.LooseItem(StackType::Skirt, platform::Vector3(1, 0, 0)));
    EXPECT_EQ(Shows(StackType::Skirt), "1");
    // The skirt was added last and is the one that goes; the wool count stays at 2.
    scene.stack->RemoveObject();
    EXPECT_EQ(Shows(StackType::Skirt), "hidden");
    EXPECT_EQ(Shows(StackType::WoolPack), "2");
}

}  // namespace
