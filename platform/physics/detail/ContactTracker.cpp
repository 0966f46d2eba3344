#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

namespace platform::detail {

ContactTracker::Pair& ContactTracker::Touch(Collider& a, Collider& b, bool trigger, bool& swapped) {
    swapped = b.creationIndex() < a.creationIndex();
    Collider& first = swapped ? b : a;
    Collider& second = swapped ? a : b;
    ContactKey key{first.creationIndex(), second.creationIndex(), trigger};
    auto [it, added] = pairs_.try_emplace(key);
    Pair& p = it->second;
    if (added) {
        p.a = &first;
        p.b = &second;
        byCollider_[key.a].push_back(key);
        byCollider_[key.b].push_back(key);
        orderDirty_ = true;
    }
    if (p.seen != step_) {
        p.seen = step_;
        if (!trigger) {
            p.forA = Collision{};
            p.forB = Collision{};
        }
    }
    return p;
}

void ContactTracker::ObserveTrigger(Collider& a, Collider& b) {
    bool swapped = false;
    Touch(a, b, true, swapped);
}

void ContactTracker::ObserveContact(Collider& a, Collider& b, const Vector3& point, const Vector3& normalTowardA,
                                    float separation, const Vector3& velocityA, const Vector3& velocityB,
                                    float impulse) {
    bool swapped = false;
    Pair& p = Touch(a, b, false, swapped);
    Collision& seenByA = swapped ? p.forB : p.forA;
    Collision& seenByB = swapped ? p.forA : p.forB;
    if (seenByA.contacts.empty()) {
        seenByA.collider = &b;
        seenByA.rigidbody = b.attachedRigidbody();
        seenByB.collider = &a;
        seenByB.rigidbody = a.attachedRigidbody();
        seenByA.relativeVelocity = velocityB - velocityA;
        seenByB.relativeVelocity = velocityA - velocityB;
    }
    seenByA.contacts.push_back(ContactPoint{point, normalTowardA, separation, &a, &b});
    seenByB.contacts.push_back(ContactPoint{point, -normalTowardA, separation, &b, &a});
    seenByA.impulse += normalTowardA * impulse;
    seenByB.impulse -= normalTowardA * impulse;
}

void ContactTracker::Unindex(const ContactKey& key) {
    for (unsigned long long id : {key.a, key.b}) {
        auto it = byCollider_.find(id);
        if (it == byCollider_.end()) continue;
        std::erase(it->second, key);
        if (it->second.empty()) byCollider_.erase(it);
    }
}

void ContactTracker::EndStep(std::vector<ContactEvent>& events) {
    using T = ContactEvent::Type;
    if (orderDirty_) {
        order_.clear();
        for (auto& entry : pairs_) order_.emplace_back(entry.first, &entry.second);
        std::sort(order_.begin(), order_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        orderDirty_ = false;
    }
    bool anyGone = false;
    for (auto& [key, pair] : order_) {
        Pair& p = *pair;
        if (p.seen == step_) continue;
        for (Collision* c : {&p.forA, &p.forB}) {
            c->contacts.clear();
            c->impulse = Vector3::zero;
        }
        events.push_back({key.trigger ? T::TriggerExit : T::CollisionExit, key, p.a, p.b, std::move(p.forA),
                          std::move(p.forB)});
        pairs_.erase(key);
        Unindex(key);
        pair = nullptr;
        anyGone = true;
    }
    if (anyGone) std::erase_if(order_, [](const auto& entry) { return entry.second == nullptr; });
    for (auto& [key, pair] : order_) {
        Pair& p = *pair;
        if (!p.entered) {
            p.entered = true;
            events.push_back({key.trigger ? T::TriggerEnter : T::CollisionEnter, key, p.a, p.b, p.forA, p.forB});
        }
        events.push_back({key.trigger ? T::TriggerStay : T::CollisionStay, key, p.a, p.b, p.forA, p.forB});
    }
}

void ContactTracker::Forget(const Collider& c) {
    auto it = byCollider_.find(c.creationIndex());
    if (it == byCollider_.end()) return;
    std::vector<ContactKey> keys = std::move(it->second);
    byCollider_.erase(it);
    for (const ContactKey& key : keys) {
        pairs_.erase(key);
        Unindex(key);
    }
    orderDirty_ = true;
    ++forgets_;
}

}  // namespace platform::detail
