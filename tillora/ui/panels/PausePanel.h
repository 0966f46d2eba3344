#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tillora/ui/panels/SaveNameField.h"
#include "tillora/ui/panels/UISlotPanel.h"

namespace Tillora {

// The pause menu: save under the typed name (else the current save's), the list of saves (a click
// puts a name in the field), load, new game, and the music toggle with its speaker icon.
class PausePanel : public UISlotPanel {
public:
    // Shown in message when the typed name is refused.
    static constexpr const char* kBadNameText =
        "A save name must not be blank nor hold \".\" or a character invalid in file names";

    platform::Ref<platform::Image> speaker_btn;      // may be missing
    std::shared_ptr<platform::Sprite> speaker_on;    // icon while music is on
    std::shared_ptr<platform::Sprite> speaker_off;
    platform::Ref<SaveNameField> name_field;         // may be missing: the current save's name is used
    std::vector<platform::Ref<UISlot>> save_slots;   // the save list's cells, each with a text below it
    platform::Ref<platform::Text> message;           // refusals; may be missing
    std::vector<std::string> save_names;             // what save_slots show, in order

    static void Declare(platform::Declaration<PausePanel>& d) {
        d.Inherit<UISlotPanel>()
            .Field("speaker_btn", &PausePanel::speaker_btn)
            .Field("speaker_on", &PausePanel::speaker_on)
            .Field("speaker_off", &PausePanel::speaker_off)
            .Field("name_field", &PausePanel::name_field)
            .Field("save_slots", &PausePanel::save_slots)
            .Field("message", &PausePanel::message)
            .Operation("OnClickSave", &PausePanel::OnClickSave)
            .Operation("OnClickLoad", &PausePanel::OnClickLoad)
            .Operation("OnClickNew", &PausePanel::OnClickNew)
            .Operation("OnClickMusicToggle", &PausePanel::OnClickMusicToggle);
    }

    static PausePanel* Get();

    void OnClickSave();
    void OnClickLoad();
    void OnClickNew();
    void OnClickMusicToggle();
    void Show(bool instant) override;

    // The typed name; the current save's name (for Save) or the last save's (for Load, New) when
    // the field is missing or empty.
    std::string TypedName(const std::string& otherwise) const;
    void RefreshSaveList();
    void SelectSave(int index);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The name, or none with the refusal shown.
    bool CheckName(const std::string& name);
    void ShowMessage(const std::string& line);

    static platform::Ref<PausePanel> _instance;
};

}  // namespace Tillora
