/*
 * Checks that MaterialTool switches a standard material between its blend modes and leaves other
 * input alone. Each mode is applied to a material that was put into a mixed state first, so
 * settings that the tool fails to reset show up. The remaining test covers a material that lacks a
 * property, a value outside the enum, and null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "tests/support/FixtureScenes.h"
#include "tillora/core/tools/MaterialTool.h"

namespace Tillora {
namespace {

struct ModeCase {
    BlendMode mode;
    int src, dst, zwrite;
    std::vector<std::string> keywords;
    int queue;
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode" << static_cast<int>(c.mode); }
};

class MaterialToolModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MaterialToolModes, EachModeSetsItsBlendDepthKeywordsAndQueue) {
    const ModeCase& c = GetParam();
    auto material = platform::testing::StandardMaterial(platform::Color::white);
    // Start from another mode, so that every keyword the mode turns off was on.
    material->EnableKeyword("_ALPHATEST_ON");
    material->EnableKeyword("_ALPHABLEND_ON");
    material->EnableKeyword("_ALPHAPREMULTIPLY_ON");
    material->EnableKeyword("_EMISSION");
    // No case expects 1234, so a mode that forgot to set the queue would fail.
    material->renderQueue = 1234;
    MaterialTool::ChangeRenderMode(material.get(), c.mode);
    EXPECT_EQ(material->GetInt("_SrcBlend"), c.src);
    EXPECT_EQ(material->GetInt("_DstBlend"), c.dst);
    EXPECT_EQ(material->GetInt("_ZWrite"), c.zwrite);
    std::vector<std::string> keywords = c.keywords;
    // "_EMISSION" belongs to no blend mode and must survive the change. The expected list is
    // sorted because the comparison depends on order.
    keywords.push_back("_EMISSION");
    std::sort(keywords.begin(), keywords.end());
    EXPECT_EQ(material->shaderKeywords(), keywords);
    EXPECT_EQ(material->renderQueue, c.queue);
}

// Fade and Transparent share destination factor, depth write and queue; only the source factor, 5
// against 1, and the keyword tell them apart.
INSTANTIATE_TEST_SUITE_P(All, MaterialToolModes,
                         ::testing::Values(ModeCase{BlendMode::Opaque, 1, 0, 1, {}, -1},
                                           ModeCase{BlendMode::Cutout, 1, 0, 1, {"_ALPHATEST_ON"}, 2450},
                                           ModeCase{BlendMode::Fade, 5, 10, 0, {"_ALPHABLEND_ON"}, 3000},
                                           ModeCase{BlendMode::Transparent, 1, 10, 0, {"_ALPHAPREMULTIPLY_ON"}, 3000}));

TEST(MaterialToolTest, OnlyStandardMaterialsChange) {
    auto material = platform::testing::StandardMaterial(platform::Color::red);
    EXPECT_TRUE(MaterialTool::IsStandard(material.get()));
    EXPECT_TRUE(MaterialTool::HasColor(material.get()));

    // One missing property is enough to make the material non-standard, and the change is then
    // refused as a whole: Fade would have set "_SrcBlend" to 5.
    platform::Material lacking("Standard");
    lacking.SetColor(platform::Color::red);
    lacking.SetTexture("_MainTex", nullptr);
    lacking.SetInt("_SrcBlend", 1);
    lacking.SetInt("_DstBlend", 0);   // no "_ZWrite"
    EXPECT_FALSE(MaterialTool::IsStandard(&lacking));
    MaterialTool::ChangeRenderMode(&lacking, BlendMode::Fade);
    EXPECT_EQ(lacking.GetInt("_SrcBlend"), 1);
    EXPECT_TRUE(lacking.shaderKeywords().empty());
    EXPECT_EQ(lacking.renderQueue, -1);

    MaterialTool::ChangeRenderMode(material.get(), static_cast<BlendMode>(7));
    EXPECT_EQ(material->GetInt("_SrcBlend"), 1);
    EXPECT_EQ(material->renderQueue, -1) << "a value outside the modes changes nothing";

    EXPECT_FALSE(MaterialTool::IsStandard(nullptr));
    EXPECT_FALSE(MaterialTool::HasColor(nullptr));
    // Nothing to compare here: the call has to return without touching the null material.
    MaterialTool::ChangeRenderMode(nullptr, BlendMode::Fade);
}

}  // namespace
}  // namespace Tillora
