/*
 * Forwards to the current world's LabelSystem, which owns the list.
 */
#include "platform/render/Labels.h"

#include "platform/core/World.h"
#include "platform/render/LabelSystem.h"

namespace platform {

void Labels::Label(const Rect& rect, std::string text, const LabelStyle& style) {
    World::Current().GetSystem<LabelSystem>().entries().push_back({rect, std::move(text), style});
}

const std::vector<platform::Label>& Labels::entries() { return World::Current().GetSystem<LabelSystem>().entries(); }

// The result points into the list, so a later Label() or draw can invalidate it. An empty `part`
// matches the first label.
const platform::Label* Labels::Find(const std::string& part) {
    for (const platform::Label& l : entries()) {
        if (l.text.find(part) != std::string::npos) return &l;
    }
    return nullptr;
}

}  // namespace platform
