/*
 * Creates a uniquely named folder, offers plain file helpers that work on full paths, and deletes
 * the whole tree on destruction.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace platform::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern = "/tmp/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // A test may leave folders read-only; make them writable so that everything goes.
    std::error_code ec;
    // Error codes are used throughout because an exception leaving a destructor would end the
    // process.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // A folder is visited before the iterator descends into it, so the permissions added here
        // already apply when its contents are listed.
        if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // The iteration does not yield the top folder itself, so it is handled separately.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

bool TempFolder::Exists(const std::string& file) { return fs::exists(file); }

std::string TempFolder::Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> TempFolder::ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void TempFolder::Write(const std::string& file, std::string_view text) {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    // Binary mode keeps the bytes as given, and truncation drops any longer earlier content.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void TempFolder::WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    // The explicit size keeps zero bytes inside the data from ending it early.
    Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform::testing
