/*
 * Holds what reading a graph into typed objects has to remember: the first error with the path to
 * it, the data budget left, the nodes being read and the shared objects already made. Enter()
 * admits a node only if it is not already open and the chain of referenced nodes has room.
 */
#include "platform/serialization/SaveReadContext.h"

#include "platform/serialization/NrbfTypeName.h"

namespace platform {

void SaveReadContext::Fail(const std::string& message) {
    if (Failed()) return;
    std::string where;
    for (std::string_view p : path_) {
        if (!where.empty()) where += '.';
        where += p;
    }
    error_ = where.empty() ? message : where + ": " + message;
    if (error_.empty()) error_ = "failure";
}

bool SaveReadContext::Charge(size_t units) {
    if (units > budget_) {
        // Emptied so that later charges of one unit or more fail too.
        budget_ = 0;
        Fail("the stream expands into more data than its size allows");
        return false;
    }
    budget_ -= units;
    return true;
}

bool SaveReadContext::Enter(const NrbfNode* node) {
    // Tested before the insert, so a refusal here leaves open_ unchanged. Inline values add
    // nothing to the chain: with maxChain_ at 3, the fourth nested referenced node fails.
    if (!node->inlineValue && chain_ >= maxChain_) {
        Fail("objects reach one another deeper than " + std::to_string(maxChain_) + " levels");
        return false;
    }
    if (!open_.insert(node).second) {
        Fail("an object contains itself");
        return false;
    }
    if (!node->inlineValue) ++chain_;
    return true;
}

std::shared_ptr<void> SaveReadContext::FindShared(const NrbfNode* node, const void* type) const {
    auto it = shared_.find(Key{node, type});
    return it == shared_.end() ? nullptr : it->second;
}

const std::string& SaveReadContext::PlainName(const NrbfClassInfo& info) {
    auto it = plainNames_.find(&info);
    if (it == plainNames_.end()) it = plainNames_.emplace(&info, NrbfTypeName::StripLibraries(info.name)).first;
    return it->second;
}

}  // namespace platform
