/*
 * Remembers every claimed pair for the whole run; a name claimed by one class stays free for
 * another.
 */
#include "platform/content/Declaration.h"

#include <set>
#include <utility>

namespace platform::detail {

bool ClaimOperation(const std::string& name, std::type_index owner) {
    static std::set<std::pair<std::string, std::type_index>> claimed;
    return claimed.emplace(name, owner).second;
}

}  // namespace platform::detail
