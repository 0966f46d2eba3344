#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

// A fresh folder under /tmp for one test or benchmark, removed with everything in it (read-only
// parts included). Read and Write go straight to the file system, so checks do not rely on the
// code under test.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "farm-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

    static bool Exists(const std::string& file);
    static std::string Read(const std::string& file);  // empty when the file is missing
    static std::vector<std::uint8_t> ReadBytes(const std::string& file);
    // Creates the folders on the way.
    static void Write(const std::string& file, std::string_view text);
    static void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes);

private:
    std::string path_;
};

}  // namespace platform::testing
