#pragma once
#include <cstdint>
#include <functional>
#include <map>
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

struct ContactEvent {
    enum class Type { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

    Type type;
    ContactKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    Collision forA;  // collision events: what side a sees
    Collision forB;

    bool IsExit() const { return type == Type::TriggerExit || type == Type::CollisionExit; }
    bool IsEnter() const { return type == Type::TriggerEnter || type == Type::CollisionEnter; }
};

// Remembers which collider pairs overlap (trigger pairs) or touch (solid pairs) from one physics
// step to the next and turns the differences into enter, stay and exit events, in a fixed order:
// exits first, then for every current pair (ordered by the creation of its colliders) its enter
// when new, then its stay.
//
// A trigger pair whose two colliders both slept through the step was not tested again and stands
// as it was, unobserved. Stay events are made only for the pairs marked as listening (someone on
// either side handles the stay); the others cost nothing from step to step.
class ContactTracker {
public:
    // Whether anyone handles the stays of a pair.
    using Listens = std::function<bool(const ContactKey&, Collider& a, Collider& b)>;

    void BeginStep() { ++step_; }
    void ObserveTrigger(Collider& a, Collider& b);
    // A contact point of a solid pair: seen from a, the normal points from b toward a.
    void ObserveContact(Collider& a, Collider& b, const Vector3& point, const Vector3& normalTowardA,
                        float separation, const Vector3& velocityA, const Vector3& velocityB, float impulse);
    // `tested`: the creation numbers of the colliders that were awake in this step (on their own or
    // with their body); only their pairs can have ended.
    void EndStep(const std::vector<unsigned long long>& tested, const Listens& listens,
                 std::vector<ContactEvent>& events);
    // Asks `listens` again for the pairs of one collider.
    void Relisten(unsigned long long collider, const Listens& listens);
    // Replaces the events after `events[from]` by the complete list: the remaining exits and enters
    // as they were, and a stay for every standing pair, listening or not.
    void CompleteStays(std::vector<ContactEvent>& events, size_t from) const;
    // Ends the pairs of a collider that left the world, without events.
    void Forget(const Collider& c);
    // Whether the pair still stands; cheap while nothing was forgotten since `forgets`.
    bool Current(const ContactKey& key, unsigned long long forgets) const {
        return forgets == forgets_ || pairs_.count(key) != 0;
    }
    unsigned long long forgets() const { return forgets_; }
    size_t pairCount() const { return pairs_.size(); }
    size_t listeningCount() const { return listening_.size(); }

private:
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        unsigned long long seen = 0;
        bool listens = false;
        Collision forA;
        Collision forB;
    };
    using Pairs = std::map<ContactKey, Pair>;

    Pair& Touch(Collider& a, Collider& b, bool trigger, bool& swapped);
    void Erase(Pairs::iterator it);
    void SetListening(Pairs::iterator it, bool listens);
    static ContactEvent Event(ContactEvent::Type type, const ContactKey& key, const Pair& p);

    Pairs pairs_;
    std::unordered_map<unsigned long long, std::vector<ContactKey>> byCollider_;
    std::map<ContactKey, Pair*> listening_;  // the pairs whose stays are made
    std::vector<Pairs::iterator> added_;     // pairs that began in this step
    unsigned long long step_ = 0;
    unsigned long long forgets_ = 0;
};

}  // namespace platform::detail
