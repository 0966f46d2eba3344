#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/paint/PaintableTexture.h"

namespace platform {

// Counts the texels of a mask whose channel is above `threshold`, per channel, at its first
// frame and then every `refreshSteps` physics steps. At the default resolution a whole
// fleece counts 262,144 green texels. The counts are kept per row: a refresh reads only the
// rows written since the last one, and nothing of a mask that was not written at all.
class ChannelCounter : public Component {
public:
    Ref<PaintableTexture> paintableTexture;  // may be missing: the one on the same object
    float threshold = 0.5f;
    int refreshSteps = 5;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("paintableTexture", &ChannelCounter::paintableTexture)
            .Field("threshold", &ChannelCounter::threshold)
            .Field("refreshSteps", &ChannelCounter::refreshSteps);
    }

    int redCount() const { return counts_[0]; }
    int greenCount() const { return counts_[1]; }
    int blueCount() const { return counts_[2]; }
    int alphaCount() const { return counts_[3]; }
    int GetCount(int channel) const { return channel >= 0 && channel < 4 ? counts_[channel] : 0; }

    // Counts now.
    void Refresh();

    void Start() override;
    void FixedUpdate() override;

private:
    using Counts = std::array<int, 4>;
    Counts CountRow(const Texture2D& mask, int y) const;

    Counts counts_{};
    int stepsSinceRefresh_ = 0;
    // What counts_ was taken from, and the counts of each of its rows.
    std::shared_ptr<const Texture2D> counted_;
    std::uint64_t countedRevision_ = 0;
    float countedThreshold_ = 0;
    std::vector<Counts> rowCounts_;
};

}  // namespace platform
