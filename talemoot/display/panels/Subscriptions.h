#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Ref.h"

namespace Talemoot {

// The listeners a display added to the manager's and the controls' notifications, taken off
// again when the display goes. A source that went first is skipped.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <class Source, class... Args, class Fn>
    void Add(Source& source, platform::Callback<Args...> Source::*member, Fn fn) {
        const int token = (source.*member).Add(std::move(fn));
        platform::Ref<Source> handle(source);
        removals_.push_back([handle, member, token] {
            if (Source* live = handle.get()) (live->*member).Remove(token);
        });
    }

    void Clear() {
        for (auto& remove : removals_) remove();
        removals_.clear();
    }

private:
    std::vector<std::function<void()>> removals_;
};

}  // namespace Talemoot
