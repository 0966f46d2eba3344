#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

// Classes known to content by the name files use, each name claimed by one class. Entry has the
// members name and type. The component, asset and data asset registries each keep one.
template <class Entry>
class NamedRegistry {
public:
    // what names an entry in the error: "component name", "data asset kind".
    explicit NamedRegistry(std::string what) : what_(std::move(what)) {}

    // Answers true when the class already holds the name (registering again does nothing); a name
    // held by another class is a programming error (std::logic_error).
    bool Claim(const std::string& name, std::type_index type) const {
        auto it = entries_.find(name);
        if (it == entries_.end()) return false;
        if (it->second->type != type) throw std::logic_error(what_ + " '" + name + "' is already registered for another class");
        return true;
    }
    void Add(std::unique_ptr<Entry> entry) {
        std::string name = entry->name;
        entries_.emplace(std::move(name), std::move(entry));
    }

    const Entry* Find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : it->second.get();
    }
    const Entry* Find(std::type_index type) const {
        for (const auto& [name, entry] : entries_) {
            if (entry->type == type) return entry.get();
        }
        return nullptr;
    }
    std::vector<std::string> Names() const {  // sorted
        std::vector<std::string> names;
        for (const auto& [name, entry] : entries_) names.push_back(name);
        return names;
    }

private:
    std::string what_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
};

}  // namespace platform
