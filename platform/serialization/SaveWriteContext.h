#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/serialization/NrbfGraph.h"

namespace platform {

// State of turning one save object into a graph: equal texts become one string node (the
// runtime's interned texts), and shared objects and singletons become one node each.
class SaveWriteContext {
public:
    explicit SaveWriteContext(NrbfGraph& graph) : graph_(graph) {}

    NrbfGraph& Graph() { return graph_; }
    NrbfNode* String(const std::string& text);

    // The node made once per graph under the key, such as a dictionary's comparer.
    template <class Make>
    NrbfNode* Singleton(const std::string& key, Make make) {
        auto it = singletons_.find(key);
        if (it != singletons_.end()) return it->second;
        NrbfNode* node = make();
        singletons_.emplace(key, node);
        return node;
    }

    NrbfNode* FindShared(const void* object) const;
    void RememberShared(const void* object, NrbfNode* node) { shared_[object] = node; }

private:
    NrbfGraph& graph_;
    std::unordered_map<std::string_view, NrbfNode*> strings_;   // views into the nodes' texts
    std::unordered_map<std::string, NrbfNode*> singletons_;
    std::unordered_map<const void*, NrbfNode*> shared_;
};

}  // namespace platform
