#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/backend/RgbaImage.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/shop/farm/FarmTest.h"
#include "tests/support/GlTestContext.h"

namespace farm_tests {

// The farm as the window shows it at 1280x720, drawn after the frames the test runs.
class FarmScreenshot : public FarmTest {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        platform::testing::GlTestContext& context = platform::testing::GlTestContext::Get();
        if (context.skipped()) GTEST_SKIP() << context.problem();
        ASSERT_TRUE(context.problem().empty()) << context.problem();
    }
    ~FarmScreenshot() override { platform::Screen::SetResolution(kWidth, kHeight); }

    platform::RgbaImage Shot() {
        platform::RgbaImage image = platform::testing::GlTestContext::Get().Render(*world, kWidth, kHeight);
        platform::testing::KeepPicture(image, pictures++);
        return image;
    }
    // Where a world point shows, in pixels from the top-left; false behind the camera.
    bool OnScreen(const platform::Vector3& point, int& x, int& y) {
        const platform::Vector3 s = platform::Camera::main()->WorldToScreenPoint(point);
        x = static_cast<int>(s.x);
        y = kHeight - 1 - static_cast<int>(s.y);
        return s.z > 0;
    }
    // Pixels of the box [x0, x1) x [y0, y1) (clipped to the picture) that pass the test.
    static int Count(const platform::RgbaImage& image, int x0, int y0, int x1, int y1,
                     const std::function<bool(const platform::Rgba8&)>& test) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) n += test(image.At(x, y));
        }
        return n;
    }

    // Pixels of the box that differ between two pictures.
    static int Differing(const platform::RgbaImage& a, const platform::RgbaImage& b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) n += !(a.At(x, y) == b.At(x, y));
        }
        return n;
    }

    int pictures = 0;
};

}  // namespace farm_tests
