#pragma once
#include <string>
#include <string_view>

namespace platform {

// Type names as the stream spells them carry library names inside generic arguments
// ("List`1[[Tillora.Item, Lib, Version=…]]"). Readers compare the library-free form.
class NrbfTypeName {
public:
    // Drops every library name: "A`1[[B, Lib]]" becomes "A`1[[B]]", "B, Lib" becomes "B".
    static std::string StripLibraries(std::string_view name);
    // "Name`N[[Arg1, Lib1],[Arg2, Lib2]]" from names that are already library-qualified.
    static std::string Generic(std::string_view name, std::initializer_list<std::string_view> qualifiedArgs);
};

}  // namespace platform
