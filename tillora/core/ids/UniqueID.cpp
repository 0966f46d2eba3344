/*
 * Maintains the table from persistent ids to live objects, together with the random ids and
 * sub-ids derived for saving. Awake enters an object, OnDestroy takes it out, and SetUID moves it
 * from one id to another, so lookups follow the current id. Hide and Show record visibility in
 * PlayerData, and Start applies it when the scene is loaded again.
 */
#include "tillora/core/ids/UniqueID.h"

#include <random>
#include <unordered_set>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {

std::unordered_map<std::string, platform::Ref<UniqueID>> UniqueID::dict_id;

namespace {

constexpr std::string_view kIdCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The first frames of a run: an object without an id is reported only then.
constexpr double kEmptyIdWarningSeconds = 0.1;

std::mt19937_64& Generator() {
    static std::mt19937_64 generator = [] {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

// Uniform in [0, bound) without the bias of a plain modulo.
uint64_t Below(uint64_t bound) {
    // The largest multiple of the bound that fits; draws from there up are repeated. For a bound
    // of 62 the remainder is 15, so only the 16 highest values are redrawn. The bound must not be
    // 0.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return draw % bound;
}

}  // namespace

void UniqueID::SeedGenerator(uint64_t seed) { Generator().seed(seed); }

std::string UniqueID::GenerateUniqueID(int min, int max) {
    if (min < 0) min = 0;
    // For 11 and 17 this is 11 plus 0 to 5, so 11 to 16 characters. If max does not exceed min,
    // the length is exactly min.
    const int length = max > min ? min + static_cast<int>(Below(static_cast<uint64_t>(max - min))) : min;
    std::string id;
    id.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) id.push_back(kIdCharacters[Below(kIdCharacters.size())]);
    return id;
}

void UniqueID::Awake() { Register(); }

void UniqueID::Start() {
    if (HasUID()) {
        PlayerData* data = PlayerData::Get();
        if (data && data->IsObjectHidden(unique_id)) gameObject().SetActive(false);
    } else if (world().clock().unscaledTime < kEmptyIdWarningSeconds) {
        platform::Log::Warning("UID is empty on " + gameObject().name +
                               ". Make sure to generate UIDs with Tillora->Generate UID");
    }
}

void UniqueID::OnDestroy() { Unregister(); }

void UniqueID::Register() {
    // An empty id is never entered, and of two objects with the same id the later one holds the
    // entry.
    if (HasUID()) dict_id[unique_id] = this;
}

// Another live object may have taken the id since; its entry stays.
void UniqueID::Unregister() {
    auto it = dict_id.find(unique_id);
    if (it != dict_id.end() && (it->second.get() == this || !it->second)) dict_id.erase(it);
}

void UniqueID::Hide() {
    PlayerData* data = PlayerData::Get();
    if (HasUID() && data) data->HideObject(unique_id);
    gameObject().SetActive(false);
}

void UniqueID::Show() {
    PlayerData* data = PlayerData::Get();
    if (HasUID() && data) data->ShowObject(unique_id);
    gameObject().SetActive(true);
}

void UniqueID::SetUID(const std::string& uid) {
    // Must come before the assignment, as it finds the entry by the old id.
    Unregister();
    unique_id = uid;
    Register();
    // The cached sub-ids were built from the old id.
    sub_dict.Clear();
}

void UniqueID::GenerateUID() { SetUID(uid_prefix + GenerateUniqueID(11, 17)); }

// Sets the field alone, without touching the table or the cached sub-ids.
void UniqueID::GenerateUIDEditor() { unique_id = uid_prefix + GenerateUniqueID(11, 17); }

std::string UniqueID::GetSubUID(const std::string& sub_tag) {
    if (const std::string* cached = sub_dict.Find(sub_tag)) return *cached;
    // The empty answer is not cached, so the tag works once an id is set. Id "a1" with tag "hp"
    // gives "a1_hp".
    if (!HasUID()) return "";
    std::string sub = unique_id + "_" + sub_tag;
    sub_dict.Set(sub_tag, sub);
    return sub;
}

void UniqueID::RemoveAllSubUIDs() {
    if (PlayerData* data = PlayerData::Get()) {
        for (const auto& [tag, sub] : sub_dict) data->RemoveAllCustom(sub);
    }
    sub_dict.Clear();
}

bool UniqueID::HasID(const std::string& id) { return GetComponentByID(id) != nullptr; }

UniqueID* UniqueID::GetComponentByID(const std::string& id) {
    auto it = dict_id.find(id);
    // An entry whose object is gone yields null, so HasID answers false for it too.
    return it == dict_id.end() ? nullptr : it->second.get();
}

platform::SceneObject* UniqueID::GetByID(const std::string& id) {
    UniqueID* found = GetComponentByID(id);
    return found ? &found->gameObject() : nullptr;
}

void UniqueID::GenerateAll(const std::vector<UniqueID*>& objs) {
    std::unordered_set<std::string> taken;
    for (UniqueID* obj : objs) {
        if (!obj || obj->unique_id.empty()) continue;
        // The first object in the list keeps a repeated id. This pass must finish before ids are
        // drawn, so that new ones are checked against every id kept.
        if (!taken.insert(obj->unique_id).second) obj->unique_id.clear();
    }
    for (UniqueID* obj : objs) {
        if (!obj || !obj->unique_id.empty()) continue;
        std::string id;
        do {
            id = obj->uid_prefix + GenerateUniqueID(11, 17);
        } while (taken.count(id));
        taken.insert(id);
        obj->unique_id = id;
    }
}

void UniqueID::ClearAll(const std::vector<UniqueID*>& objs) {
    for (UniqueID* obj : objs) {
        if (obj) obj->unique_id.clear();
    }
}

}  // namespace Tillora
