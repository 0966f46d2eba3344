/*
 * Splits list files at whitespace into words that keep their line's number, and offers the shared
 * error text and keyword split to those who parse them.
 */
#include "tests/boundaries/checker/WordLines.h"

#include <fstream>
#include <sstream>

namespace boundaries {

std::vector<WordLine> WordLines::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    std::vector<WordLine> lines;
    std::string text;
    // Skipped lines are counted too, so the number matches the line's place in the file.
    for (int number = 1; std::getline(in, text); ++number) {
        std::istringstream split(text);
        WordLine line{number, {}};
        for (std::string word; split >> word;) {
            line.words.push_back(word);
        }
        if (!line.words.empty() && line.words[0][0] != '#') {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::runtime_error WordLines::Malformed(const std::filesystem::path& file, int line, const std::string& expected) {
    return std::runtime_error(file.string() + ":" + std::to_string(line) + ": expected " + expected);
}

void WordLines::Split(const std::vector<std::string>& words, size_t first, const std::string& keyword,
                      std::vector<std::string>& before, std::vector<std::string>& after) {
    std::vector<std::string>* into = &before;
    for (size_t i = first; i < words.size(); ++i) {
        // The keyword itself is stored nowhere, and a second one changes nothing: words still go
        // to after. Neither list is cleared first.
        if (words[i] == keyword) {
            into = &after;
        } else {
            into->push_back(words[i]);
        }
    }
}

}  // namespace boundaries
