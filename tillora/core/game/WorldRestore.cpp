/*
 * Keeps one table of restore steps, at most one per kind, and runs the part of it whose orders
 * fall in a given range. The three public run methods differ only in the bounds they hand to
 * RunRange, which works on a sorted copy. A step added during a run therefore waits for a later
 * one.
 */
#include "tillora/core/game/WorldRestore.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Tillora {

namespace {

struct Entry {
    std::string kind;
    RestoreOrder order;
    WorldRestore::Step step;
};

std::vector<Entry>& Steps() {
    static std::vector<Entry> steps;
    return steps;
}

void RunRange(const WorldRestore::Context& context, int from, int to) {
    std::vector<Entry> steps = Steps();   // a step may register or remove others
    // A stable sort keeps steps of equal order in the sequence of their registration.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : steps) {
        const int order = static_cast<int>(e.order);
        // The upper bound is exclusive, except that INT_MAX means no bound.
        if (order >= from && (order < to || to == INT_MAX) && e.step) e.step(context);
    }
}

}  // namespace

void WorldRestore::Add(const std::string& kind, RestoreOrder order, Step step) {
    auto& steps = Steps();
    auto it = std::find_if(steps.begin(), steps.end(), [&kind](const Entry& e) { return e.kind == kind; });
    if (it != steps.end()) {
        // Replaced in place, so the kind keeps its position among steps of equal order.
        it->order = order;
        it->step = std::move(step);
        return;
    }
    steps.push_back({kind, order, std::move(step)});
}

void WorldRestore::Remove(const std::string& kind) {
    std::erase_if(Steps(), [&kind](const Entry& e) { return e.kind == kind; });
}

void WorldRestore::Clear() { Steps().clear(); }

void WorldRestore::RunBefore(const Context& context, RestoreOrder order) {
    RunRange(context, INT_MIN, static_cast<int>(order));
}

void WorldRestore::Run(const Context& context, RestoreOrder from, RestoreOrder to) {
    RunRange(context, static_cast<int>(from), static_cast<int>(to));
}

void WorldRestore::RunFrom(const Context& context, RestoreOrder order) {
    RunRange(context, static_cast<int>(order), INT_MAX);
}

}  // namespace Tillora
