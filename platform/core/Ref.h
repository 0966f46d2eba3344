#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Tracked.h"

namespace platform {

// Weak handle to a scene object or component. It reads as empty from the moment its
// target is destroyed (the destroy call, not the later removal).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), liveness_(other.liveness_) {}

    Ref& operator=(T* target) { Reset(target); return *this; }
    Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    T* get() const { return (liveness_ && liveness_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two handles are equal when they read as the same target (two emptied handles are equal).
    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Casts to a derived type; empty when the target is not one.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    template <class U>
    friend class Ref;

    void Reset(T* target) {
        ptr_ = target;
        if (target) {
            liveness_ = static_cast<const Tracked*>(target)->liveness();
        } else {
            liveness_.reset();
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace platform
