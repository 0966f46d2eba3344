#pragma once
#include <string_view>

namespace platform {

// The rule both frameworks apply to a save name before it reaches a path: a name is one file
// name inside the persistent data folder, so it may hold neither a folder separator nor a dot
// (which would change the extension or climb out of the folder), and it is text: valid UTF-8, as
// the stored settings keep the last save's name only then.
class SaveName {
public:
    // Empty, or only Unicode white space (a malformed UTF-8 byte is not white space).
    static bool IsBlank(std::string_view text);
    // Not blank, valid UTF-8, and without ".", "/" or NUL.
    static bool IsValid(std::string_view name);
    // Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no surrogate,
    // nothing above U+10FFFF.
    static bool IsUtf8(std::string_view text);
};

}  // namespace platform
