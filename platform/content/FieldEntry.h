#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class BuildContext;
class ReadContext;

// What reading a field's value answers: the step that puts it into an object. It runs when the
// object is configured, with the context of the tree being built (none for a data asset), so
// references to objects resolve to the built copies.
template <class M>
using Assign = std::function<void(M&, const BuildContext*)>;

// One declared field of T: its name in the file and how to read its value. Reading checks
// everything (type, references); assigning cannot fail.
template <class T>
struct FieldEntry {
    std::string name;
    std::function<Assign<T>(const nlohmann::json&, ReadContext&)> read;
};

}  // namespace platform
