#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace boundaries {

struct WordLine {
    int number = 0;
    std::vector<std::string> words;
};

// The lines of a list file (the module map, the layer rules) as words; blank lines and lines
// starting with '#' are left out.
class WordLines {
public:
    // Throws std::runtime_error if the file cannot be read.
    static std::vector<WordLine> Read(const std::filesystem::path& file);
    // What to throw for a line that is not of the form `expected`.
    static std::runtime_error Malformed(const std::filesystem::path& file, int line, const std::string& expected);
    // Words from `first` on: those before `keyword` into `before`, those after it into `after`.
    static void Split(const std::vector<std::string>& words, size_t first, const std::string& keyword,
                      std::vector<std::string>& before, std::vector<std::string>& after);
};

}  // namespace boundaries
