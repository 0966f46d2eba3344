/*
 * Scans a stream line by line with no preprocessor, stepping past blanks, the '#', the word and
 * the opening mark, and drops a line at the first part that does not fit.
 */
#include "tests/boundaries/checker/IncludeReader.h"

namespace boundaries {
namespace {

// Skips blanks from `at`; returns the first other position.
size_t SkipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    return at;
}

}  // namespace

std::vector<Include> IncludeReader::Read(std::istream& source) {
    std::vector<Include> includes;
    std::string text;
    const std::string directive = "include";
    for (int line = 1; std::getline(source, text); ++line) {
        size_t at = SkipBlanks(text, 0);
        if (at >= text.size() || text[at] != '#') {
            continue;
        }
        at = SkipBlanks(text, at + 1);
        // The position may equal the text's length, as for a lone "#"; compare allows that and
        // finds no match.
        if (text.compare(at, directive.size(), directive) != 0) {
            continue;
        }
        at = SkipBlanks(text, at + directive.size());
        // Also turns away longer words such as include_next, and includes named by a macro.
        if (at >= text.size() || (text[at] != '"' && text[at] != '<')) {
            continue;
        }
        const char close = text[at] == '"' ? '"' : '>';
        const size_t end = text.find(close, at + 1);
        if (end == std::string::npos) {
            continue;
        }
        includes.push_back({line, text.substr(at + 1, end - at - 1), close == '"'});
    }
    return includes;
}

}  // namespace boundaries
