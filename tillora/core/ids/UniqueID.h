#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/save/KeyedTable.h"

namespace Tillora {

// Gives a scene object the persistent id by which the save data refers to it, derives the
// sub-ids of the several values it stores, and draws the random ids of run-time records.
class UniqueID : public platform::Behaviour {
public:
    std::string uid_prefix;   // put before generated ids
    std::string unique_id;    // the persistent id
    KeyedTable<std::string, std::string> sub_dict;   // sub-ids by tag

    // A text of min to max - 1 characters (letters and digits), each drawn independently.
    static std::string GenerateUniqueID(int min, int max);
    // Ids come from one generator seeded from the system's entropy source at first use; tests
    // seed it to draw a known sequence.
    static void SeedGenerator(uint64_t seed);

    bool HasUID() const { return !unique_id.empty(); }
    void Hide();
    void Show();
    void SetUID(const std::string& uid);
    void GenerateUID();
    void GenerateUIDEditor();
    std::string GetSubUID(const std::string& sub_tag);
    void RemoveAllSubUIDs();

    static bool HasID(const std::string& id);
    static platform::SceneObject* GetByID(const std::string& id);
    static UniqueID* GetComponentByID(const std::string& id);

    // Scene-editor tools: repeated ids are cleared, then every empty id gets a fresh one that
    // differs from all others.
    static void GenerateAll(const std::vector<UniqueID*>& objs);
    static void ClearAll(const std::vector<UniqueID*>& objs);

    static void Declare(platform::Declaration<UniqueID>& d) {
        d.Field("uid_prefix", &UniqueID::uid_prefix).Field("unique_id", &UniqueID::unique_id);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();

    static std::unordered_map<std::string, platform::Ref<UniqueID>> dict_id;
};

}  // namespace Tillora
