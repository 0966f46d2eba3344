/*
 * Drives the pause menu around one typed save name. Save, load and new game each take the name
 * from TypedName with a fallback, pass it through CheckName and stop there if it is refused;
 * saving happens at once, while the other two go through MenuLoader. RefreshSaveList fills
 * save_names and the cells together, so the index a cell was bound to in Awake picks the matching
 * name in SelectSave.
 */
#include "tillora/ui/panels/PausePanel.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveSystem.h"
#include "tillora/player/audio/TheAudio.h"
#include "tillora/ui/panels/MenuLoader.h"

namespace Tillora {

platform::Ref<PausePanel> PausePanel::_instance;

PausePanel* PausePanel::Get() { return _instance.get(); }

void PausePanel::Awake() {
    UISlotPanel::Awake();
    _instance = this;
    const platform::Ref<PausePanel> self(this);
    for (size_t i = 0; i < save_slots.size(); ++i) {
        if (!save_slots[i]) continue;
        const int at = static_cast<int>(i);
        // The handler holds a Ref and its own copy of the index, and does nothing once the Ref is
        // empty.
        save_slots[i]->onClick.Add([self, at](UISlot*) { if (self) self->SelectSave(at); });
    }
}

void PausePanel::Start() {
    UISlotPanel::Start();
    if (name_field) {
        const platform::Ref<PausePanel> self(this);
        name_field->onSubmit.Add([self](const std::string&) { if (self) self->OnClickSave(); });
    }
}

void PausePanel::OnDestroy() { UISlotPanel::OnDestroy(); }

void PausePanel::Update() {
    UISlotPanel::Update();
    const PlayerData* data = PlayerData::Get();
    if (speaker_btn && data) speaker_btn->sprite = data->master_volume > 0.1f ? speaker_on : speaker_off;
}

void PausePanel::Show(bool instant) {
    UISlotPanel::Show(instant);
    ShowMessage("");
    // A name already in the field survives reopening the menu; only an empty field gets the
    // current save's name.
    if (name_field && name_field->value.empty()) {
        if (const PlayerData* data = PlayerData::Get()) name_field->SetValue(data->filename);
    }
    RefreshSaveList();
}

std::string PausePanel::TypedName(const std::string& otherwise) const {
    if (name_field && !name_field->value.empty()) return name_field->value;
    return otherwise;
}

bool PausePanel::CheckName(const std::string& name) {
    // Typing ends even when the name is then refused.
    if (name_field) name_field->EndTyping();
    if (SaveNameField::IsValidName(name)) return true;
    ShowMessage(kBadNameText);
    return false;
}

void PausePanel::ShowMessage(const std::string& line) {
    if (message) message->text = line;
}

void PausePanel::OnClickSave() {
    const PlayerData* data = PlayerData::Get();
    const std::string name = TypedName(data ? data->filename : PlayerData::FileLoaded());
    if (!CheckName(name)) return;
    TheGame* game = TheGame::Get();
    if (game && game->Save(name)) {
        ShowMessage("Saved " + name);
        // A save under a new name has to appear among the cells.
        RefreshSaveList();
    } else {
        ShowMessage("Could not save " + name);
    }
}

void PausePanel::OnClickLoad() {
    const std::string name = TypedName(PlayerData::GetLastSave());
    if (!CheckName(name)) return;
    if (PlayerData::HasSave(name)) {
        MenuLoader::StartLoad(*this, name);
    } else {
        MenuLoader::StartNewGame(*this, name);
    }
}

void PausePanel::OnClickNew() {
    const std::string name = TypedName(PlayerData::GetLastSave());
    if (!CheckName(name)) return;
    MenuLoader::StartNewGame(*this, name);
}

void PausePanel::OnClickMusicToggle() {
    PlayerData* data = PlayerData::Get();
    if (!data) return;
    // The earlier level is not remembered: 0.5 goes to 0, and the next click gives 1.
    data->master_volume = data->master_volume > 0.1f ? 0.0f : 1.0f;
    if (TheAudio* audio = TheAudio::Get()) audio->RefreshVolume();
}

void PausePanel::RefreshSaveList() {
    save_names = SaveSystem::GetAllSave();
    for (size_t i = 0; i < save_slots.size(); ++i) {
        UISlot* slot = save_slots[i].get();
        if (!slot) continue;
        // With 3 saves and 5 cells, cells 0 to 2 show and 3 and 4 are hidden; saves beyond the
        // last cell are not listed.
        const bool shown = i < save_names.size();
        slot->gameObject().SetActive(shown);
        if (!shown) continue;
        if (auto* label = slot->GetComponentInChildren<platform::Text>(true)) label->text = save_names[i];
    }
}

void PausePanel::SelectSave(int index) {
    // Cells are bound once but the list varies in length, so the index is checked against the
    // current names.
    if (index < 0 || index >= static_cast<int>(save_names.size()) || !name_field) return;
    name_field->SetValue(save_names[static_cast<size_t>(index)]);
    ShowMessage("");
}

}  // namespace Tillora
