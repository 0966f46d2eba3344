/*
 * Gives the tests a component that writes the hooks it receives into a journal owned by the test,
 * and two helpers to count or find entries in it. The journal must outlive the probe, since
 * OnDestroy writes to it as well.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace platform::testing {

// Records every hook it receives as "<label>.<Hook>" into a shared journal.
class Probe : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";
    bool throwInUpdate = false;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Thrown after the note, so the journal counts the failed call too.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // Without a journal the hook passes silently, as Awake does when AddComponent runs before
        // the journal is set.
        if (journal) journal->push_back(label + "." + hook);
    }
};

// Journal of the hooks of a probe, filtered to one hook name.
inline int CountOf(const std::vector<std::string>& journal, const std::string& entry) {
    int n = 0;
    for (auto& e : journal) n += e == entry;
    return n;
}

inline long IndexOf(const std::vector<std::string>& journal, const std::string& entry) {
    for (size_t i = 0; i < journal.size(); ++i) {
        if (journal[i] == entry) return static_cast<long>(i);
    }
    // Callers must check for -1 before comparing positions, as it sorts ahead of every real index.
    return -1;
}

}  // namespace platform::testing
