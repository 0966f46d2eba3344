#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/DataAssetKind.h"
#include "platform/content/Declaration.h"

namespace platform {

// The data asset classes files may name in "kind". Registered like components, from one explicit
// function per module. A subclass kind (ItemData of CraftData) declares its base's fields with
// d.Inherit<CraftData>() and is found when loading by the base.
class DataAssetKinds {
public:
    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from platform::DataAsset");
        if (Claim(name, typeid(T))) return;
        Declaration<T> d;
        T::Declare(d);
        auto kind = std::make_unique<DataAssetKind>();
        kind->name = std::move(name);
        kind->type = typeid(T);
        kind->create = [] { return std::static_pointer_cast<DataAsset>(std::make_shared<T>()); };
        kind->fields = d.template FieldsAs<DataAsset>();
        kind->probe = &ThrowTypeProbe<T>;
        Add(std::move(kind));
    }

    static const DataAssetKind* Find(std::string_view name);
    static const DataAssetKind* Find(std::type_index type);
    static std::vector<std::string> Names();  // sorted

private:
    static bool Claim(const std::string& name, std::type_index type);
    static void Add(std::unique_ptr<DataAssetKind> kind);
};

}  // namespace platform
