#include "platform/content/ContentJson.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/content/ContentError.h"

namespace platform {

namespace {

constexpr int kNumberOverflow = 406;  // the library's out_of_range id for a number beyond a double

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the JSON number at the start of text, 0 when there is none:
// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
size_t NumberLength(std::string_view text) {
    size_t i = 0;
    auto digits = [&] {
        size_t start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '0') {
        ++i;
    } else if (!digits()) {
        return 0;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return 0;
    }
    return i;
}

// The text with each number beyond a double written as 0, and for every number of the text, in
// order, the value it stands for when it is such a number (else 0).
struct Overflows {
    std::string text;
    std::vector<double> numbers;
};

Overflows FindOverflows(const std::string& text) {
    Overflows out;
    out.text.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '"') {  // a string, escapes and all
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, text.size());
            out.text.append(text, i, end - i);
            i = end;
            continue;
        }
        if (c != '-' && !IsDigit(c)) {
            out.text += c;
            ++i;
            continue;
        }
        size_t length = NumberLength(std::string_view(text).substr(i));
        if (length == 0) {  // not JSON; left for the parser to report
            out.text += c;
            ++i;
            continue;
        }
        std::string token = text.substr(i, length);
        double value = std::strtod(token.c_str(), nullptr);
        if (std::isinf(value)) {
            out.text += '0';
            out.numbers.push_back(value);
        } else {
            out.text += token;
            out.numbers.push_back(0);
        }
        i += length;
    }
    return out;
}

nlohmann::json ParseWithOverflows(const std::string& text) {
    Overflows found = FindOverflows(text);
    size_t next = 0;
    // Number values arrive in the order of the text, so the n-th is the scan's n-th number.
    auto restore = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::value && parsed.is_number() && next < found.numbers.size()) {
            if (double value = found.numbers[next++]; value != 0) parsed = value;
        }
        return true;
    };
    return nlohmann::json::parse(found.text, restore);
}

}  // namespace

nlohmann::json ContentJson::Parse(const std::string& text, const std::string& file) {
    try {
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::out_of_range& e) {
            if (e.id != kNumberOverflow) throw;
        }
        return ParseWithOverflows(text);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace platform
