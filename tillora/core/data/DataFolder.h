#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/content/DataAsset.h"

namespace Tillora {

// The resource folder as the registries read it: every data asset under a folder, in the
// catalogue's stable order, which decides the registry order. A file that cannot be read is
// logged and left out, so one broken definition never stops the others from loading.
class DataFolder {
public:
    using Asset = std::shared_ptr<const platform::DataAsset>;
    using Assets = std::vector<Asset>;
    using Provider = std::function<Assets(std::string_view folder)>;

    // Replaces where assets come from (tests give their own); an empty provider restores the
    // current content catalogue's resource folder.
    static void SetProvider(Provider provider);

    static Assets LoadAll(std::string_view folder);

    // The assets of kind T (or derived from it) among those given, in their order.
    template <class T>
    static std::vector<std::shared_ptr<const T>> OfKind(const Assets& assets) {
        std::vector<std::shared_ptr<const T>> out;
        for (const auto& asset : assets) {
            if (auto typed = std::dynamic_pointer_cast<const T>(asset)) out.push_back(std::move(typed));
        }
        return out;
    }
};

}  // namespace Tillora
