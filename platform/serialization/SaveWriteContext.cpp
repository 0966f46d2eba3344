/*
 * Finds the node already made for a text or an object, so that repeats share it.
 */
#include "platform/serialization/SaveWriteContext.h"

namespace platform {

NrbfNode* SaveWriteContext::String(const std::string& text) {
    auto it = strings_.find(text);
    if (it != strings_.end()) return it->second;
    NrbfNode* node = graph_.NewString(text);
    // Keyed by the node's own text, as the caller's string may die first.
    strings_.emplace(node->text, node);
    return node;
}

NrbfNode* SaveWriteContext::FindShared(const void* object) const {
    auto it = shared_.find(object);
    return it == shared_.end() ? nullptr : it->second;
}

}  // namespace platform
