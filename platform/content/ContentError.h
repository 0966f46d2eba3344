#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A content file that cannot be loaded: names the file (relative to the content root), the object
// path inside it and the field, when they are known. Loading stops at the first one.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string problem,
                 std::string referencedFrom = {});

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }
    // Where the failing file was referenced from, when the failure is inside a referenced file.
    const std::string& referencedFrom() const { return referencedFrom_; }

    // The same error with one more step of "referenced from" added.
    ContentError ReferencedFrom(const std::string& where) const;

private:
    std::string file_;
    std::string objectPath_;
    std::string field_;
    std::string problem_;
    std::string referencedFrom_;
};

}  // namespace platform
