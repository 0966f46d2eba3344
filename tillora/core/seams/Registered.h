#pragma once
#include <algorithm>
#include <vector>

namespace Tillora {

// The live objects of one upper-layer kind, in the order they registered. Objects register at
// creation and remove themselves at destruction; the list never owns them.
template <class T>
class Registered {
public:
    void Add(T& object) { objects_.push_back(&object); }
    void Remove(const T& object) { std::erase(objects_, &object); }
    void Clear() { objects_.clear(); }
    size_t Count() const { return objects_.size(); }
    // A copy, so that what the caller does to an object may change the list.
    std::vector<T*> InOrder() const { return objects_; }

private:
    std::vector<T*> objects_;
};

}  // namespace Tillora
