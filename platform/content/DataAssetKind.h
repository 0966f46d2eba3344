#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/FieldEntry.h"
#include "platform/content/TypeProbe.h"

namespace platform {

class DataAsset;

// A data asset class as content sees it: the "kind" files name, how to make one, its fields.
struct DataAssetKind {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<DataAsset>()> create;
    std::vector<FieldEntry<DataAsset>> fields;
    TypeProbe probe = nullptr;

    template <class U>
    bool Is() const { return ProbeIs<U>(probe); }
};

// The registered kind name of a data asset class, or "data asset" when it has none, for messages.
std::string DataAssetKindName(std::type_index type);

}  // namespace platform
