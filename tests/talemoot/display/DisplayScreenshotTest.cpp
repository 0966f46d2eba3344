/*
 * Renders the dialogue box and the journal to 1280x720 images and checks them by counting pixels
 * of a given colour inside fixed boxes, without a stored reference picture. Each test fills the
 * scene, steps frames until typing or notices are over, renders once and then only reads the
 * image. Lower bounds leave room for differences in letter shapes, while an exact zero shows that
 * something is absent. The boxes are in screen pixels, so a change of layout or image size means
 * measuring them again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/Texture2D.h"
#include "talemoot/display/quests/QuestPanelFilter.h"
#include "tests/support/FixtureScenes.h"
#include "tests/support/GlTestContext.h"
#include "tests/talemoot/display/fixtures/DisplayScene.h"

namespace Talemoot {
namespace {

using platform::Color;
using platform::Rgba8;
using platform::RgbaImage;

// GoogleTest builds a new fixture for each test, so quests and dialogue started in one scene do
// not reach the next.
class DisplayScreenshot : public platform::testing::DrawingTest {
protected:
    fixtures::DisplayScene scene;

    DisplayScreenshot() {
        // The colour given here is about (92, 140, 92) in bytes and passes none of the colour
        // tests below.
        platform::testing::AddCamera(scene.world, {0, 2, -6}, {0, 1, 0}, Color(0.36f, 0.55f, 0.36f, 1));
    }
};

// These ranges are not exclusive, so a count means something only together with its box. Whatever
// is Light is also Pale, and the portrait's skin, about (245, 194, 153), passes Gold as well as
// Skin because 245 > 153 + 80.
bool Light(const Rgba8& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Dark(const Rgba8& c) { return c.r < 60 && c.g < 60 && c.b < 80; }
bool Gold(const Rgba8& c) { return c.r > 160 && c.g > 110 && c.r > c.b + 80; }
bool Brown(const Rgba8& c) { return c.r > 110 && c.r < 170 && c.r > c.b + 60; }
bool Pale(const Rgba8& c) { return c.r > 170 && c.g > 170 && c.b > 170; }
bool Lit(const Rgba8& c) { return c.b > 140 && c.b < 175 && c.r > 80 && c.r < 100; }
bool Skin(const Rgba8& c) { return c.r > 200 && c.g > 140 && c.g < 200 && c.b > 100 && c.b < 170; }

// Pixels passing the test in the box [x0, x1) x [y0, y1), rows counted from the top.
int Count(const RgbaImage& image, int x0, int y0, int x1, int y1, bool (*test)(const Rgba8&)) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += test(image.At(x, y));
    }
    return n;
}

// A round face with hair, eyes and a smile.
std::shared_ptr<platform::Sprite> Face() {
    constexpr int kSize = 128;
    auto texture = std::make_shared<platform::Texture2D>(kSize, kSize, Color(0.24f, 0.30f, 0.45f, 1));
    const Color skin(0.96f, 0.76f, 0.60f, 1), hair(0.45f, 0.25f, 0.12f, 1), ink(0.12f, 0.1f, 0.1f, 1);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The face is centred on (64, 58) and y grows upwards in the texture: the hair lies at
            // dy > 4, the smile at dy < -8. Later writes cover earlier ones, so the hair replaces
            // the skin where r is 40 to 44.
            const float dx = static_cast<float>(x) - 64, dy = static_cast<float>(y) - 58;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < 44) texture->SetPixel(x, y, skin);
            if (r >= 40 && r < 50 && dy > 4) texture->SetPixel(x, y, hair);   // hair over the top
            // Taking the absolute value of dx folds both halves together, so one circle test draws
            // two eyes, at (48, 66) and (80, 66), with a radius of about 5.5.
            const float ex = std::abs(dx) - 16, ey = dy - 8;
            if (ex * ex + ey * ey < 30) texture->SetPixel(x, y, ink);            // eyes
            if (r > 20 && r < 25 && dy < -8) texture->SetPixel(x, y, ink);       // smile
        }
    }
    texture->Apply();
    return platform::Sprite::Create(texture, "Wren");
}

// A round icon of one colour.
std::shared_ptr<platform::Sprite> Icon(const Color& colour) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<platform::Texture2D>(kSize, kSize, Color(0, 0, 0, 0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // A radius of 28 around (32, 32) leaves about 4 transparent pixels at each side.
            if (std::hypot(static_cast<float>(x) - 32, static_cast<float>(y) - 32) < 28) texture->SetPixel(x, y, colour);
        }
    }
    texture->Apply();
    return platform::Sprite::Create(texture);
}

// The dialogue box at 1280x720: the speaker's portrait and gold title tab, the message in light
// letters on the dark box, and two choice buttons with their captions, the first one selected
// (lit, with the gold dot beside it) and no further buttons.
TEST_F(DisplayScreenshot, TheDialogueBoxShowsPortraitTitleTextAndTwoChoices) {
    scene.npc_data->portrait = Face();
    platform::SceneObject& object = scene.EventObject("Ask");
    DialogueMessage& message =
        scene.Line(object, "The bridge washed away in last night's storm. Will you help me gather wood to mend it?");
    message.gameObject().AddComponent<DialogueChoice>().text = "Of course, I'll help.";
    message.gameObject().AddComponent<DialogueChoice>().text = "Not today, sorry.";
    scene.manager->StartEvent(&scene.Finish(object, NarrativeEventType::Manual));
    // 240 frames at 1/60 s make 4 seconds; the message's 86 characters need about 2.9 at that
    // speed.
    scene.world.StepFrames(240, 1.0f / 60);   // typed at 30 characters a second
    ASSERT_TRUE(scene.Box().IsTextAnimCompleted());
    const RgbaImage shot = Render(scene.world, 1280, 720);

    EXPECT_TRUE(Dark(shot.At(700, 690))) << "the box along the bottom";
    EXPECT_FALSE(Dark(shot.At(700, 300))) << "the scene above it";
    EXPECT_GT(Count(shot, 140, 480, 270, 620, Skin), 3000) << "the portrait's face";
    // The box starts at x = 330, clear of the portrait, whose skin would count as gold too.
    EXPECT_GT(Count(shot, 330, 390, 620, 430, Gold), 5000) << "the title tab";
    EXPECT_GT(Count(shot, 330, 388, 620, 432, Dark), 80) << "the speaker's name on the tab";
    EXPECT_GT(Count(shot, 330, 450, 1160, 540, Light), 1500) << "the message's text";
    EXPECT_GT(Count(shot, 350, 580, 720, 612, Light), 300) << "the first choice's caption";
    EXPECT_GT(Count(shot, 770, 580, 1140, 612, Light), 250) << "the second choice's caption";
    // The box holds 380 x 40 = 15200 pixels, so more than half must be lit; a lit border alone
    // would not be enough.
    EXPECT_GT(Count(shot, 340, 576, 720, 616, Lit), 8000) << "the selected choice lit";
    EXPECT_EQ(Count(shot, 760, 576, 1140, 616, Lit), 0) << "the other one not";
    EXPECT_GT(Count(shot, 308, 586, 330, 606, Gold), 150) << "the arrow beside the selected choice";
    EXPECT_EQ(Count(shot, 340, 636, 1140, 672, Light), 0) << "no third or fourth button";
}

// The journal at 1280x720 opened on the active quests: its title, the three filter buttons with
// Active in gold, and the quests in two columns with their titles and descriptions.
TEST_F(DisplayScreenshot, TheJournalListsTheActiveQuestsInTwoColumns) {
    for (const auto& [id, title, desc] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"wood", "Gather wood", "Bring ten logs to Wren by the river."},
             {"bridge", "Mend the bridge", "Help Wren rebuild the old bridge."},
             {"camp", "Make camp", "Find a dry place for the night."},
             {"fish", "Catch a fish", "Old Tam says the pond is full."}}) {
        auto quest = scene.Quest(id, title);
        quest->desc = desc;
        // Only the wood icon, about (140, 92, 51), passes Brown; the blue of the others does not.
        // The brown count below therefore also shows that wood takes the first place.
        quest->icon = Icon(id == "wood" ? Color(0.55f, 0.36f, 0.2f, 1) : Color(0.3f, 0.6f, 0.85f, 1));
        scene.manager->StartQuest(*quest);
    }
    // Started and then completed, so this quest is known to the journal but has to be left out of
    // the active list.
    scene.manager->CompleteQuest(*QuestData::Get("fish"));
    scene.Frames(50);   // the notice has gone
    scene.Journal().ShowPanel();
    scene.Frames(10);
    ASSERT_EQ(scene.Journal().lines.size(), 3u);
    const RgbaImage shot = Render(scene.world, 1280, 720);

    EXPECT_TRUE(Dark(shot.At(640, 620))) << "the journal in the middle";
    EXPECT_GT(Count(shot, 178, 105, 310, 150, Light), 400) << "its title";
    EXPECT_GT(Count(shot, 180, 182, 376, 234, Gold), 6000) << "the Active filter in gold";
    EXPECT_GT(Count(shot, 200, 260, 360, 292, Light), 300) << "the Completed filter's caption";
    EXPECT_GT(Count(shot, 426, 206, 478, 256, Brown), 1200) << "the first quest's icon";
    EXPECT_GT(Count(shot, 490, 195, 740, 225, Light), 400) << "the first quest's title";
    // Pale starts at 170 where Light starts at 200, so it also takes in dimmer letters.
    EXPECT_GT(Count(shot, 490, 228, 740, 270, Pale), 200) << "its description";
    // The second column is the first one moved right by 356 pixels (490 to 846); the next row is
    // 118 lower (195 to 313).
    EXPECT_GT(Count(shot, 846, 195, 1100, 225, Light), 300) << "the second quest's title, beside it";
    EXPECT_GT(Count(shot, 490, 313, 740, 343, Light), 400) << "the third quest below";
    // By the same steps a fourth title would start at (846, 313), inside this box.
    EXPECT_EQ(Count(shot, 766, 300, 1100, 400, Light), 0) << "no fourth line: that quest is completed";
}

}  // namespace
}  // namespace Talemoot
