#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A multicast callback field ("onUse", "beforeSave"...): listeners are called in the order
// they were added, and only when some are set. Add answers a token for Remove, since
// std::function has no identity of its own.
template <class... Args>
class Callback {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void Remove(int token) {
        std::erase_if(listeners_, [token](const Entry& e) { return e.id == token; });
    }
    void Clear() { listeners_.clear(); }
    Callback& operator+=(Fn fn) { Add(std::move(fn)); return *this; }

    bool IsSet() const { return !listeners_.empty(); }
    explicit operator bool() const { return IsSet(); }
    size_t Count() const { return listeners_.size(); }

    // Listeners added or removed during the call take effect at the next one.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& entry : snapshot) entry.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace platform
