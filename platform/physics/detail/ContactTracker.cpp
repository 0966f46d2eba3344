/*
 * Turns the contacts observed in a physics step into enter, stay and exit events. Touch files each
 * observed pair and stamps it with the current step; EndStep, which must follow the step's
 * observations, finds pairs with an old stamp and reports their exits, then the enters and stays
 * merged in key order. pairs_ holds the pairs, byCollider_ finds them by collider, and listening_
 * holds those whose stays are wanted, so Erase has to clear a pair from all three.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

namespace platform::detail {

ContactTracker::Pair& ContactTracker::Touch(Collider& a, Collider& b, bool trigger, bool& swapped) {
    // The lower creation index goes first, so (a, b) and (b, a) reach the same entry. With a at 9
    // and b at 4 the key is {4, 9, trigger}, and swapped tells the caller that its a is the pair's
    // b.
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
        added_.push_back(it);
    }
    // The first touch in a step clears what an earlier step gathered; later touches in the same
    // step keep it, so several contact points add up.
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
    // The first point sets the other collider, its body and the relative velocity; further points
    // add only contacts and impulse.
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

void ContactTracker::Erase(Pairs::iterator it) {
    const ContactKey key = it->first;
    for (unsigned long long id : {key.a, key.b}) {
        auto found = byCollider_.find(id);
        if (found == byCollider_.end()) continue;
        std::erase(found->second, key);
        if (found->second.empty()) byCollider_.erase(found);
    }
    listening_.erase(key);
    pairs_.erase(it);
}

void ContactTracker::SetListening(Pairs::iterator it, bool listens) {
    Pair& p = it->second;
    if (p.listens == listens) return;
    p.listens = listens;
    if (listens) {
        listening_.emplace(it->first, &p);
    } else {
        listening_.erase(it->first);
    }
}

ContactEvent ContactTracker::Event(ContactEvent::Type type, const ContactKey& key, const Pair& p) {
    // Copies both views, because the pair lives on and gathers new contacts after the event is
    // queued.
    return ContactEvent{type, key, p.a, p.b, p.forA, p.forB};
}

void ContactTracker::EndStep(const std::vector<unsigned long long>& tested, const Listens& listens,
                             std::vector<ContactEvent>& events) {
    using T = ContactEvent::Type;
    std::vector<ContactKey> gone;
    // Only pairs of tested colliders can end. A pair with neither collider in the list goes on,
    // even though its stamp is old.
    for (unsigned long long id : tested) {
        auto found = byCollider_.find(id);
        if (found == byCollider_.end()) continue;
        for (const ContactKey& key : found->second) {
            if (pairs_.find(key)->second.seen != step_) gone.push_back(key);
        }
    }
    // A pair is listed twice when both its colliders were tested; a leftover duplicate would be
    // looked up again after Erase had removed it.
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    for (const ContactKey& key : gone) {
        auto it = pairs_.find(key);
        Pair& p = it->second;
        // An exit carries no contact points or impulse, but keeps the collider, body and relative
        // velocity of the last contact.
        for (Collision* c : {&p.forA, &p.forB}) {
            c->contacts.clear();
            c->impulse = Vector3::zero;
        }
        events.push_back({key.trigger ? T::TriggerExit : T::CollisionExit, key, p.a, p.b, std::move(p.forA),
                          std::move(p.forB)});
        Erase(it);
    }

    // added_ is in order of observation, while the merge below needs the key order that listening_
    // already has.
    std::sort(added_.begin(), added_.end(), [](auto x, auto y) { return x->first < y->first; });
    for (Pairs::iterator it : added_) {
        Pair& p = it->second;
        SetListening(it, p.a && p.b && listens(it->first, *p.a, *p.b));
    }
    // The new pairs and the listening ones, merged by key: enter when new, then stay.
    auto added = added_.begin();
    auto stay = listening_.begin();
    while (added != added_.end() || stay != listening_.end()) {
        // On equal keys the new pair goes first, so it gets its enter and, if it listens, its stay
        // in the same pass.
        bool isNew = added != added_.end() && (stay == listening_.end() || !(stay->first < (*added)->first));
        const ContactKey& key = isNew ? (*added)->first : stay->first;
        const Pair& p = isNew ? (*added)->second : *stay->second;
        if (isNew) {
            events.push_back(Event(key.trigger ? T::TriggerEnter : T::CollisionEnter, key, p));
            ++added;
        }
        if (stay != listening_.end() && stay->first == key) {
            events.push_back(Event(key.trigger ? T::TriggerStay : T::CollisionStay, key, p));
            ++stay;
        }
    }
    added_.clear();
}

void ContactTracker::Relisten(unsigned long long collider, const Listens& listens) {
    auto found = byCollider_.find(collider);
    if (found == byCollider_.end()) return;
    // Asks again for each pair of this collider, since EndStep puts the question only when a pair
    // is new.
    for (const ContactKey& key : found->second) {
        auto it = pairs_.find(key);
        Pair& p = it->second;
        SetListening(it, p.a && p.b && listens(key, *p.a, *p.b));
    }
}

void ContactTracker::CompleteStays(std::vector<ContactEvent>& events, size_t from) const {
    using T = ContactEvent::Type;
    // Takes off everything after the event at from, so the list can be rebuilt with stays for
    // pairs that were not listening too.
    std::vector<ContactEvent> rest(std::make_move_iterator(events.begin() + static_cast<std::ptrdiff_t>(from) + 1),
                                   std::make_move_iterator(events.end()));
    events.resize(from + 1);
    size_t next = 0;
    while (next < rest.size() && rest[next].IsExit()) events.push_back(std::move(rest[next++]));
    // Where the enters and stays resume: at the start, at the stay of an enter just delivered, or
    // after the stay just delivered.
    const ContactEvent& current = events[from];
    auto it = pairs_.begin();
    if (!current.IsExit()) {
        it = current.IsEnter() ? pairs_.lower_bound(current.key) : pairs_.upper_bound(current.key);
    }
    for (; it != pairs_.end(); ++it) {
        const ContactKey& key = it->first;
        while (next < rest.size() && rest[next].key < key) ++next;  // enters of pairs forgotten since
        bool skipEnter = !current.IsExit() && current.IsEnter() && key == current.key;
        if (!skipEnter && next < rest.size() && rest[next].key == key && rest[next].IsEnter()) {
            events.push_back(std::move(rest[next++]));
        }
        events.push_back(Event(key.trigger ? T::TriggerStay : T::CollisionStay, key, it->second));
    }
}

void ContactTracker::Forget(const Collider& c) {
    auto found = byCollider_.find(c.creationIndex());
    if (found == byCollider_.end()) return;
    // A copy, because Erase takes keys out of the very list being walked and drops the list once
    // it is empty.
    std::vector<ContactKey> keys = found->second;
    for (const ContactKey& key : keys) {
        if (auto it = pairs_.find(key); it != pairs_.end()) Erase(it);
    }
    // Moves only when pairs were dropped; a collider without pairs has already returned above.
    ++forgets_;
}

}  // namespace platform::detail
