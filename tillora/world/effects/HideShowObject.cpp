#include "tillora/world/effects/HideShowObject.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {

namespace {
// Objects created later in the game may legitimately come without a uid; only the scene's own
// are reported.
constexpr float kStartupWindow = 0.1f;
}

void HideShowObject::Awake() { unique_id = GetComponent<UniqueID>(); }

bool HideShowObject::HasUID() const { return unique_id && unique_id->HasUID(); }

void HideShowObject::Start() {
    const PlayerData* data = PlayerData::Get();
    const bool has_uid = HasUID();
    bool visible = visible_at_start;
    if (has_uid && data && data->HasHiddenState(unique_id->unique_id)) visible = !data->IsObjectHidden(unique_id->unique_id);
    if (!has_uid && platform::Time::time() < kStartupWindow)
        platform::Log::Error("UID is empty on " + gameObject().name + ". It is required for HideShowObject");
    // The start state is only applied, never recorded: the save keeps what Show and Hide did.
    gameObject().SetActive(visible);
}

void HideShowObject::Show() {
    if (unique_id)
        unique_id->Show();
    else
        gameObject().SetActive(true);
}

void HideShowObject::Hide() {
    if (unique_id)
        unique_id->Hide();
    else
        gameObject().SetActive(false);
}

}  // namespace Tillora
