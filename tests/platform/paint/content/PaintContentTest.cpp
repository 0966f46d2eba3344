/*
 * Loads a JSON scene holding a mask, a counter and a brush on one object and checks their classes,
 * their values and the links between them. A link is written as the name of an object, and loading
 * has to turn it into the component of the fitting type there.
 */
#include <gtest/gtest.h>

#include "platform/paint/ChannelCounter.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/paint/content/PaintContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

TEST(PaintContentTest, PaintClassesAreTheEngineClassesWithWhatTheFileSets) {
    // Has to come before the load, which looks up the component types by name.
    RegisterPaintContent();
    platform_fixtures::SceneFiles files;
    files.Write("scenes/Wall.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "PaintableTexture", "fields": {"width": 64, "height": 32, "textureProperty": "_Mask"}},
        {"type": "ChannelCounter", "fields": {"paintableTexture": "Thing", "threshold": 0.75}},
        {"type": "PaintBrush", "fields": {"radius": 0.5, "targets": ["Thing"]}}]}]})");
    SceneObject& thing = files.Load("Wall");

    PaintableTexture* texture = thing.GetComponent<PaintableTexture>();
    ASSERT_NE(texture, nullptr);
    // Compares the dynamic type, so a derived class would not pass.
    EXPECT_EQ(typeid(*texture), typeid(PaintableTexture));
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(texture->textureProperty, "_Mask");

    ChannelCounter* counter = thing.GetComponent<ChannelCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(typeid(*counter), typeid(ChannelCounter));
    // Compares addresses: the name "Thing" must lead to this very component, not to an equal copy.
    // Here the counter refers to the object it sits on itself.
    EXPECT_EQ(counter->paintableTexture.get(), texture);
    EXPECT_EQ(counter->threshold, 0.75f);

    PaintBrush* brush = thing.GetComponent<PaintBrush>();
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(typeid(*brush), typeid(PaintBrush));
    // An ASSERT, because the next check indexes the list and must not run on an empty one.
    ASSERT_EQ(brush->targets.size(), 1u);
    EXPECT_EQ(brush->targets[0].get(), texture);
}

}  // namespace
