#pragma once
#include <string>

namespace platform {

// Base of every data asset: a named, read-only record loaded from one file under assets/ and
// shared, as std::shared_ptr<const Kind>, by everything that refers to it for the whole run.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    // The file name without ".json" ("Wool" for resources/Items/Wool.json).
    const std::string& name() const { return name_; }
    // The file, relative to the content root.
    const std::string& path() const { return path_; }
    // Set by the loader; assets made in code (tests) may name themselves.
    void SetIdentity(std::string name, std::string path);

private:
    std::string name_;
    std::string path_;
};

}  // namespace platform
