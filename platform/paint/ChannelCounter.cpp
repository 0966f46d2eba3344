/*
 * Keeps per-channel totals of a mask current by recounting only what changed. Refresh compares the
 * mask, threshold and row count with those of the last count; if they match, the mask's revisions
 * decide which rows are read again, otherwise it starts from zero.
 */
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
    if (!target) {
        // Forgetting the mask as well makes the next one found count whole.
        counts_ = {};
        counted_.reset();
        rowCounts_.clear();
        return;
    }
    const std::shared_ptr<Texture2D>& mask = target->maskTexture();
    const int height = mask->height();
    // A NaN threshold never equals itself, so such a mask is counted whole each time, as before.
    const bool whole = counted_ != mask || countedThreshold_ != threshold ||
                       rowCounts_.size() != static_cast<size_t>(height);
    if (!whole && countedRevision_ == mask->revision()) return;
    if (whole) {
        counts_ = {};
        rowCounts_.assign(static_cast<size_t>(height), Counts{});
    }
    for (int y = 0; y < height; ++y) {
        // A row written after the last count carries a higher revision than the one stored then.
        if (!whole && mask->rowRevision(y) <= countedRevision_) continue;
        Counts& row = rowCounts_[static_cast<size_t>(y)];
        const Counts now = CountRow(*mask, y);
        // Only the difference enters the total: a row falling from 10 green texels to 7 adds -3.
        // After a whole reset the old row is zero, so its full count is added.
        for (int ch = 0; ch < 4; ++ch) counts_[ch] += now[ch] - row[ch];
        row = now;
    }
    counted_ = mask;
    countedRevision_ = mask->revision();
    countedThreshold_ = threshold;
}

ChannelCounter::Counts ChannelCounter::CountRow(const Texture2D& mask, int y) const {
    Counts n{};
    const int width = mask.width();
    const Color* c = mask.GetPixels().data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x, ++c) {
        n[0] += c->r > threshold;
        n[1] += c->g > threshold;
        n[2] += c->b > threshold;
        n[3] += c->a > threshold;
    }
    return n;
}

}  // namespace platform
