#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/ui/actions/ActionRead.h"
#include "tillora/ui/actions/ActionReadImage.h"
#include "tillora/ui/panels/ReadPanel.h"
#include "tillora/world/props/ReadObject.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

// A world with the text reading panel (0) and the picture reading panel (1).
class ActionReadWorld : public ::testing::Test {
protected:
    ActionReadWorld() {
        text_panel = &Panel(0);
        picture_panel = &Panel(1);
        book.id = "book";
        book.title = "Field Notes";
        book.desc = "Turnips like rain.";
    }
    ReadPanel& Panel(int id) {
        platform::SceneObject& root = world.CreateObject("Read" + std::to_string(id));
        root.SetActive(false);
        auto& panel = root.AddComponent<ReadPanel>();
        panel.panel_id = id;
        panel.title = &world.CreateObject("title", &root).AddComponent<platform::Text>();
        panel.desc = &world.CreateObject("desc", &root).AddComponent<platform::Text>();
        panel.image = &world.CreateObject("image", &root).AddComponent<platform::Image>();
        root.SetActive(true);
        return panel;
    }

    platform::World world;
    fixtures::FakePlayerCharacter player{0};
    ReadPanel* text_panel = nullptr;
    ReadPanel* picture_panel = nullptr;
    ItemData book;
};

TEST_F(ActionReadWorld, ReadShowsTheItemsTitleAndDescriptionOnTheTextPanel) {
    ActionRead read;
    const ActionSlot slot{nullptr, 0, 1, &book, false};
    ASSERT_TRUE(read.CanDoAction(player, slot));
    read.DoAction(player, slot);
    EXPECT_TRUE(text_panel->IsVisible());
    EXPECT_FALSE(picture_panel->IsVisible());
    EXPECT_EQ(text_panel->title->text, "Field Notes");
    EXPECT_EQ(text_panel->desc->text, "Turnips like rain.");

    text_panel->Hide(true);
    read.DoAction(player, ActionSlot{nullptr, 0, 0, nullptr, false});
    EXPECT_FALSE(text_panel->IsVisible()) << "an empty slot reads nothing";
}

TEST_F(ActionReadWorld, ReadImageShowsItsPictureUnderTheItemsTitleOnThePicturePanel) {
    ActionReadImage read;
    read.image = std::make_shared<platform::Sprite>();
    const ActionSlot slot{nullptr, 0, 1, &book, false};
    ASSERT_TRUE(read.CanDoAction(player, slot));
    read.DoAction(player, slot);
    EXPECT_TRUE(picture_panel->IsVisible());
    EXPECT_FALSE(text_panel->IsVisible());
    EXPECT_EQ(picture_panel->title->text, "Field Notes");
    EXPECT_EQ(picture_panel->image->sprite, read.image);
}

TEST_F(ActionReadWorld, ReadOnASignShowsItsTitleAndTextAndOnAnObjectWithoutTextNothing) {
    platform::SceneObject& sign = world.CreateObject("Sign");
    Selectable& sign_select = sign.AddComponent<Selectable>();
    auto& read_object = sign.AddComponent<ReadObject>();
    read_object.title = "Welcome";
    read_object.text = "Mind the goats.";
    platform::SceneObject& rock = world.CreateObject("Rock");
    Selectable& rock_select = rock.AddComponent<Selectable>();

    ActionRead read;
    ASSERT_TRUE(read.CanDoAction(player, rock_select));
    read.DoAction(player, rock_select);
    EXPECT_FALSE(text_panel->IsVisible());

    ASSERT_TRUE(read.CanDoAction(player, sign_select));
    read.DoAction(player, sign_select);
    EXPECT_TRUE(text_panel->IsVisible());
    EXPECT_FALSE(picture_panel->IsVisible());
    EXPECT_EQ(text_panel->title->text, "Welcome");
    EXPECT_EQ(text_panel->desc->text, "Mind the goats.");
}

TEST(ActionReadWithoutPanels, ShowsNothingAndDoesNotFail) {
    fixtures::FakePlayerCharacter player{0};
    ItemData book;
    const ActionSlot slot{nullptr, 0, 1, &book, false};
    ActionRead().DoAction(player, slot);
    ActionReadImage().DoAction(player, slot);
    EXPECT_EQ(ReadPanel::Get(0), nullptr);
}

}  // namespace
}  // namespace Tillora
