#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "tests/shop/farm/FarmScreenshot.h"

namespace farm_tests {
namespace {

using platform::Rgba8;
using platform::RgbaImage;
using platform::Vector3;

// The text's own dark grey (a dark scene pixel under the backing is not grey), and what its
// edge pixels stay below over any background.
bool Letter(const Rgba8& c) {
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    return high <= 52 && high - low <= 6;
}
bool LetterEdge(const Rgba8& c) { return c.r < 90 && c.g < 90 && c.b < 90; }

struct HintCase {
    const char* hint;     // the hint canvas; its text is its child "Label"
    Vector3 stand;        // where the player stands to look at it
    const char* blocker;  // the object drawn where the letters are
    enum class Place { Stays, BehindOnTheGround, InFront } place;
    const char* what;
};

void PrintTo(const HintCase& c, std::ostream* out) { *out << c.what; }

class FarmHint : public FarmScreenshot, public ::testing::WithParamInterface<HintCase> {};

// Whatever stands where a hint's letters show, behind the hint or in front of it, every letter
// pixel stays the text's own colour: the hint is drawn over it. An object moved there shows
// round the letters, so it does stand there on the screen; the till, left where it stands, no
// longer reaches the money hint's letters at all.
TEST_P(FarmHint, NoObjectCoversTheHintsLetters) {
    const HintCase& c = GetParam();
    Load();
    ASSERT_TRUE(WalkTo(c.stand, 0.5f));
    RunFor(1.0f, kFrame);  // the camera settles on the player
    platform::SceneObject& hint = Object(c.hint);
    hint.SetActive(true);
    platform::SceneObject& label = hint.transform().Find("Label")->gameObject();

    // The label's box on the screen.
    int x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
    for (const Vector3& corner : platform::RectTransform::Of(label).GetWorldCorners()) {
        int x = 0, y = 0;
        ASSERT_TRUE(OnScreen(corner, x, y));
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 < kWidth && y1 < kHeight) << c.what << ": the hint is in view";

    // Along the camera's ray through the label's centre: on the ground beyond the hint, or a
    // third of the way from the hint to the camera.
    platform::SceneObject& blocker = Object(c.blocker);
    const Vector3 centre = platform::RectTransform::Of(label).worldCenter();
    const Vector3 eye = platform::Camera::main()->transform().position();
    if (c.place == HintCase::Place::BehindOnTheGround) {
        const float t = eye.y / (eye.y - centre.y);
        blocker.transform().SetPosition(Vector3(eye.x + (centre.x - eye.x) * t, 0, eye.z + (centre.z - eye.z) * t));
    } else if (c.place == HintCase::Place::InFront) {
        blocker.transform().SetPosition(centre + (eye - centre) * 0.35f - Vector3(0, 1, 0));
        blocker.transform().SetLocalScale(Vector3(3, 3, 3));
    }
    world->StepFrames(1, kFrame);

    const RgbaImage shot = Shot();
    for (platform::Renderer* r : blocker.GetComponentsInChildren<platform::Renderer>()) r->SetEnabled(false);
    const RgbaImage bare = Shot();

    if (c.place != HintCase::Place::Stays) {
        EXPECT_GT(Differing(shot, bare, x0, y0, x1, y1), 200) << c.what << ": the object shows on the hint";
    }
    int letters = 0, covered = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!Letter(bare.At(x, y))) continue;
            ++letters;
            covered += !LetterEdge(shot.At(x, y));
        }
    }
    EXPECT_GT(letters, 400) << c.what << ": the letters are drawn";
    EXPECT_EQ(covered, 0) << c.what << ": letter pixels hidden by the object";
}

const HintCase kCases[] = {
    {"Onboarding/OnboardingShearSheep/Hint", Vector3(-8, 0, -2), "Sheep2", HintCase::Place::BehindOnTheGround,
     "a sheep of the pen under the shearing hint"},
    {"Onboarding/OnboardingCollectMoney/Hint", Vector3(6, 0, -9), "CashRegister", HintCase::Place::Stays,
     "the till where it stands, under the money hint"},
    {"Onboarding/OnboardingShearSheep/Hint", Vector3(-8, 0, -2), "Trash", HintCase::Place::InFront,
     "a bin between the camera and the shearing hint"},
};
const char* const kCaseNames[] = {"SheepBehind", "TillInPlace", "BinInFront"};

INSTANTIATE_TEST_SUITE_P(Farm, FarmHint, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HintCase>& info) {
                             return std::string(kCaseNames[info.index]);
                         });

}  // namespace
}  // namespace farm_tests
