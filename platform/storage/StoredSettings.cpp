/*
 * Keeps typed settings in one process-wide JSON object and mirrors it to a file. Getters and
 * setters reach it through Loaded, which reads the file on first use or after the data folder was
 * switched; setters then change the object and have Save rewrite the whole file. In memory a value
 * is a bare number or string; DecodeEntry strips the type wrapper used on disk and Save puts it
 * back.
 */
#include "platform/storage/StoredSettings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// On disk each key holds an object naming its type: {"CoinValue": {"int": 100}, "Volume": {"float": 0.5}}.
// Floats that JSON cannot write as numbers are the strings "nan", "inf" and "-inf".
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// The JSON kind of a value is its setting type, so 2 and 2.0 are not interchangeable here.
struct Store {
    bool loaded = false;
    std::uint64_t generation = 0;
    Json values = Json::object();   // key -> integer, float or string, in first-set order
};

Store& Current() {
    static Store store;
    return store;
}

// Serialising is the test: dump throws a type_error on malformed UTF-8, the same failure Save
// would otherwise meet.
bool IsValidUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// The library would write a NaN or an infinity as null, which DecodeEntry could not turn back into
// a float.
Json EncodeFloat(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    return value;
}

// Unwraps one entry: {"int": 100} becomes 100, while {"int": 0.5}, an unknown type name or an
// object with two members gives nullopt.
std::optional<Json> DecodeEntry(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    const auto only = entry.begin();
    const std::string& type = only.key();
    const Json& value = only.value();
    if (type == kInt && value.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
        // kind gets its own range check. 2147483648 is refused here, -2147483649 below.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::optional<Json>(Json(u))
                                                                                     : std::nullopt;
        }
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return Json(i);
    }
    if (type == kFloat && value.is_number()) {
        // Narrowing to float first gives the same value SetFloat would have stored. Going through
        // double also turns a hand-written {"float": 1} into a float value, so GetFloat accepts
        // it.
        return Json(static_cast<double>(value.get<float>()));
    }
    if (type == kFloat && value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") return Json(std::numeric_limits<double>::quiet_NaN());
        if (text == "inf") return Json(std::numeric_limits<double>::infinity());
        if (text == "-inf") return Json(-std::numeric_limits<double>::infinity());
        return std::nullopt;
    }
    if (type == kString && value.is_string()) {
        return value;
    }
    return std::nullopt;
}

void Load(Store& store) {
    store.values = Json::object();
    // Set before reading, so a missing or faulty file leaves an empty store that counts as loaded
    // and is not read again on every access.
    store.loaded = true;
    store.generation = PersistentData::Generation();

    const std::string path = StoredSettings::FilePath();
    FileResult<std::string> text = Files::ReadText(path);
    if (!text) {
        // No file yet is the normal state of a first run, so it is not logged.
        if (text.Code() != std::errc::no_such_file_or_directory) {
            Log::Error("StoredSettings: " + text.Error() + "; starting without stored settings");
        }
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const Json document = Json::parse(text.Value(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("StoredSettings: \"" + path + "\" is not a settings file; starting without stored settings");
        return;
    }
    for (const auto& [key, entry] : document.items()) {
        if (std::optional<Json> value = DecodeEntry(entry)) {
            store.values[key] = std::move(*value);
        } else {
            Log::Warning("StoredSettings: ignoring the unreadable entry \"" + key + "\" in \"" + path + "\"");
        }
    }
}

Store& Loaded() {
    Store& store = Current();
    // A changed generation means SetPath ran since the last load, so the values belong to the
    // earlier choice of folder.
    if (!store.loaded || store.generation != PersistentData::Generation()) {
        Load(store);
    }
    return store;
}

// Rebuilds the document from the store alone, so entries that Load ignored are not carried over.
// If writing fails, the new values still hold in memory.
void Save(const Store& store) {
    Json document = Json::object();
    for (const auto& [key, value] : store.values.items()) {
        if (value.is_number_float()) {
            // The inner braces form a pair starting with a string, which the library reads as an
            // object with one member, such as {"float": 0.5}.
            document[key] = Json{{kFloat, EncodeFloat(value.get<double>())}};
        } else if (value.is_number_integer()) {
            document[key] = Json{{kInt, value}};
        } else {
            document[key] = Json{{kString, value}};
        }
    }
    const FileStatus written =
        Files::WriteText(StoredSettings::FilePath(), document.dump(2) + "\n", Files::Durability::Background);
    if (!written) {
        Log::Error("StoredSettings: could not save. " + written.Error());
    }
}

// Must pass before the store is touched: one malformed string in it would make each later dump in
// Save throw.
bool Accepts(std::string_view key, std::string_view text = {}) {
    if (IsValidUtf8(key) && IsValidUtf8(text)) {
        return true;
    }
    Log::Error("StoredSettings: a key or text that is not valid UTF-8 was not stored");
    return false;
}

void Set(std::string_view key, Json value) {
    // Loading first matters even for a plain write, because Save replaces the whole file and would
    // lose settings not yet read.
    Store& store = Loaded();
    store.values[std::string(key)] = std::move(value);
    Save(store);
}

// The pointer leads into the store and holds only until the store is next changed or loaded, so
// callers read the value at once.
const Json* Find(std::string_view key) {
    const Store& store = Loaded();
    const auto it = store.values.find(std::string(key));
    return it == store.values.end() ? nullptr : &*it;
}

}  // namespace

void StoredSettings::SetInt(std::string_view key, int value) {
    if (Accepts(key)) {
        Set(key, Json(value));
    }
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    const Json* value = Find(key);
    // The value fits an int, since SetInt takes one and DecodeEntry refuses larger numbers.
    return value != nullptr && value->is_number_integer() ? value->get<int>() : defaultValue;
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    if (Accepts(key)) {
        // Widening to double is exact, so GetFloat narrows back to the same float.
        Set(key, Json(static_cast<double>(value)));
    }
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
    const Json* value = Find(key);
    return value != nullptr && value->is_number_float() ? static_cast<float>(value->get<double>()) : defaultValue;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    if (Accepts(key, value)) {
        Set(key, Json(std::string(value)));
    }
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

bool StoredSettings::HasKey(std::string_view key) { return Find(key) != nullptr; }

void StoredSettings::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    // Deleting an absent key changes nothing and so skips the write.
    if (store.values.erase(std::string(key)) > 0) {
        Save(store);
    }
}

void StoredSettings::DeleteAll() {
    Store& store = Loaded();
    store.values = Json::object();
    Save(store);
}

void StoredSettings::Reload() { Load(Current()); }

// Loses no saved setting, as each change was already written when it was made.
void StoredSettings::Forget() {
    Store& store = Current();
    store.loaded = false;
    store.values = Json::object();
}

// Asking for Path() also creates the folder when missing, which Files::WriteText needs.
std::string StoredSettings::FilePath() { return Files::Combine(PersistentData::Path(), kFileName); }

}  // namespace platform
