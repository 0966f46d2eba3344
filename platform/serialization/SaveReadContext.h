#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/serialization/NrbfGraph.h"

namespace platform {

// State of turning a graph read from a file into save objects. Copies of shared nodes are
// charged against a budget so that a small file cannot expand into a huge object tree.
class SaveReadContext {
public:
    SaveReadContext(size_t budget, int maxChain) : budget_(budget), maxChain_(maxChain) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Keeps the first failure, prefixed with the member path where it happened.
    void Fail(const std::string& message);

    // Spends units of the budget; false, with a failure, once it is exhausted.
    bool Charge(size_t units);

    // Guards against cycles, which value members cannot hold, and against chains of objects
    // longer than maxChain.
    bool Enter(const NrbfNode* node);
    void Leave(const NrbfNode* node) {
        open_.erase(node);
        if (!node->inlineValue) --chain_;
    }

    void Push(std::string_view member) { path_.push_back(member); }
    void Pop() { path_.pop_back(); }

    // The object read from a node as one type (`type` names it): a node that another member
    // holds as another type is read again, as that type, and checked as such.
    std::shared_ptr<void> FindShared(const NrbfNode* node, const void* type) const;
    void RememberShared(const NrbfNode* node, const void* type, std::shared_ptr<void> object) {
        shared_[Key{node, type}] = std::move(object);
    }

    // The class name without libraries, computed once per metadata.
    const std::string& PlainName(const NrbfClassInfo& info);

    // For each declared member, its index in the stream's metadata or -1; computed once per
    // pair of metadata and declaration.
    template <class Build>
    const std::vector<int>& MemberMap(const NrbfClassInfo& info, const void* declaration, Build build) {
        const Key key{&info, declaration};
        auto it = memberMaps_.find(key);
        if (it == memberMaps_.end()) it = memberMaps_.emplace(key, build()).first;
        return it->second;
    }

private:
    struct Key {
        const void* a;
        const void* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31 + std::hash<const void*>()(k.b);
        }
    };

    size_t budget_;
    int maxChain_;
    int chain_ = 0;   // entered objects that are no value types
    std::string error_;
    std::vector<std::string_view> path_;
    std::unordered_set<const NrbfNode*> open_;
    std::unordered_map<Key, std::shared_ptr<void>, KeyHash> shared_;
    std::unordered_map<const NrbfClassInfo*, std::string> plainNames_;
    std::unordered_map<Key, std::vector<int>, KeyHash> memberMaps_;
};

}  // namespace platform
