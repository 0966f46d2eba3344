#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

namespace Tillora {

class IdData;

// The rule of a kind whose ids must be its own (items): a definition needs an id that no earlier
// definition of its kind has taken. A broken definition is left out (and, when asked, logged) so
// that one bad asset never stops the rest of the data from loading.
class DefinitionCheck {
public:
    DefinitionCheck(std::string_view kind, bool log) : kind_(kind), log_(log) {}

    bool Accept(const IdData& definition);

private:
    std::string kind_;
    bool log_;
    std::unordered_set<std::string> seen_;
};

}  // namespace Tillora
