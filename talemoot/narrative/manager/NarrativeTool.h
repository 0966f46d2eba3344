#pragma once
#include <string>

namespace Talemoot {

// Text codes in narrative texts: "[i:id]", "[f:id]", "[s:id]" show the saved custom integer,
// float or string of that id.
class NarrativeTool {
public:
    NarrativeTool() = delete;

    // Each code found in the incoming text is replaced, wherever its exact text stands in the
    // text built so far (so a saved string holding a later code's text is replaced as well).
    static std::string ReplaceCodes(const std::string& txt);
    // The value of one code, "" for an unknown kind or a malformed code.
    static std::string GetCodeValue(const std::string& code);
    static std::string Translate(const std::string& txt) { return txt; }
};

}  // namespace Talemoot
