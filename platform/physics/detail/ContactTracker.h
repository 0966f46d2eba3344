#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace platform::detail {

// A pair of colliders by their creation numbers (the lower first) and the kind of contact.
struct ContactKey {
    unsigned long long a = 0;
    unsigned long long b = 0;
    bool trigger = false;

    bool operator==(const ContactKey&) const = default;
    bool operator<(const ContactKey& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return trigger < o.trigger;
    }
};

struct ContactKeyHash {
    size_t operator()(const ContactKey& k) const {
        std::uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull + (k.a << 6) + (k.a >> 2));
        return static_cast<size_t>(h ^ (k.trigger ? 0x85EBCA6Bull : 0));
    }
};

struct ContactEvent {
    enum class Type { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

    Type type;
    ContactKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    Collision forA;  // collision events: what side a sees
    Collision forB;
};

// Remembers which collider pairs overlap (trigger pairs) or touch (solid pairs) from one physics
// step to the next and turns the differences into enter, stay and exit events, in a fixed order:
// exits first, then for every current pair (ordered by the creation of its colliders) its enter
// when new, then its stay.
class ContactTracker {
public:
    void BeginStep() { ++step_; }
    void ObserveTrigger(Collider& a, Collider& b);
    // A contact point of a solid pair: seen from a, the normal points from b toward a.
    void ObserveContact(Collider& a, Collider& b, const Vector3& point, const Vector3& normalTowardA,
                        float separation, const Vector3& velocityA, const Vector3& velocityB, float impulse);
    void EndStep(std::vector<ContactEvent>& events);
    // Ends the pairs of a collider that left the world, without events.
    void Forget(const Collider& c);
    // Whether the pair still stands; cheap while nothing was forgotten since `forgets`.
    bool Current(const ContactKey& key, unsigned long long forgets) const {
        return forgets == forgets_ || pairs_.count(key) != 0;
    }
    unsigned long long forgets() const { return forgets_; }
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        unsigned long long seen = 0;
        bool entered = false;
        Collision forA;
        Collision forB;
    };

    Pair& Touch(Collider& a, Collider& b, bool trigger, bool& swapped);
    void Unindex(const ContactKey& key);

    std::unordered_map<ContactKey, Pair, ContactKeyHash> pairs_;
    std::unordered_map<unsigned long long, std::vector<ContactKey>> byCollider_;
    // The pairs sorted by key; rebuilt when pairs come or go (map nodes do not move meanwhile).
    std::vector<std::pair<ContactKey, Pair*>> order_;
    bool orderDirty_ = false;
    unsigned long long step_ = 0;
    unsigned long long forgets_ = 0;
};

}  // namespace platform::detail
