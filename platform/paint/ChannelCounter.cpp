#include "platform/paint/ChannelCounter.h"

#include "platform/core/SceneObject.h"

namespace platform {

void ChannelCounter::Start() { Refresh(); }

void ChannelCounter::FixedUpdate() {
    if (++stepsSinceRefresh_ >= refreshSteps) Refresh();
}

void ChannelCounter::Refresh() {
    stepsSinceRefresh_ = 0;
    PaintableTexture* target = paintableTexture ? paintableTexture.get() : GetComponent<PaintableTexture>();
    counts_ = {};
    if (!target) return;
    for (const Color& c : target->maskTexture()->GetPixels()) {
        counts_[0] += c.r > threshold;
        counts_[1] += c.g > threshold;
        counts_[2] += c.b > threshold;
        counts_[3] += c.a > threshold;
    }
}

}  // namespace platform
