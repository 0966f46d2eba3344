#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The JSON of a content file. The library refuses a number too large for a double ("1e400") and
// stops there, before the readers could say which object and field hold it; such a number is read
// as an infinity of its sign instead, which JSON cannot otherwise express, and every number reader
// fails on it naming the field (detail::ExpectFinite).
class ContentJson {
public:
    // ContentError naming the file when the text is not JSON.
    static nlohmann::json Parse(const std::string& text, const std::string& file);
};

}  // namespace platform
