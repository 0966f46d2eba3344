#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class ReadContext;

// An asset class of another module (sprites, sound clips, materials, animator controllers...).
struct AssetKind {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>(const nlohmann::json&, ReadContext&)> load;
};

// Loaders of the asset classes that content does not know itself. A field of type
// std::shared_ptr<T> or std::shared_ptr<const T> (T not a data asset or template) is read by the
// loader registered for T, given the field's value (usually a path under assets/); it reports
// problems through ReadContext::Fail. Each distinct value is loaded once per catalogue.
// Registering a kind again under its name does nothing; a name taken by another type is a
// programming error (std::logic_error). A loader that reads a file of its own finds it
// with ctx.ResolveFile, reads it with ctx.catalogue().ReadJson and reports problems inside it
// through a ReadContext of that file (reading inside its Guard, so that a JSON library exception
// names that file and field too); the error then says where the asset was referenced from.
class AssetKinds {
public:
    template <class T>
    static void Register(std::string name, std::function<std::shared_ptr<T>(const nlohmann::json&, ReadContext&)> load) {
        Add(AssetKind{std::move(name), typeid(T),
                      [load = std::move(load)](const nlohmann::json& value, ReadContext& context) -> std::shared_ptr<void> {
                          return load(value, context);
                      }});
    }

    static const AssetKind* Find(std::type_index type);
    static const AssetKind* Find(std::string_view name);
    static std::vector<std::string> Names();  // sorted

private:
    static void Add(AssetKind kind);
};

}  // namespace platform
