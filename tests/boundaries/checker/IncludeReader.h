#pragma once
#include <istream>
#include <string>
#include <vector>

namespace boundaries {

struct Include {
    int line = 0;
    std::string path;     // as written between the quotes or brackets
    bool quoted = false;  // "..." is looked up beside the including file first
};

// The #include lines of one source. Lines inside block comments or #if 0 are read too: sources
// here keep neither, and reading too much only ever makes the check stricter.
class IncludeReader {
public:
    static std::vector<Include> Read(std::istream& source);
};

}  // namespace boundaries
