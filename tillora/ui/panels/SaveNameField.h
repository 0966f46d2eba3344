#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Tillora {

// A one-line field for a save name, typed on the keyboard while the field has the typing focus
// (a click on it gives it; Return or Escape ends it): letters (upper case with a shift held),
// digits, space and Backspace. The typed text is outside input for a file name: callers check it
// with IsValidName before using it.
class SaveNameField : public platform::Behaviour {
public:
    static constexpr int kMaxLength = 32;   // characters

    platform::Ref<platform::Text> text;       // shows the value; may be missing
    platform::Ref<platform::Button> button;   // gives the typing focus; found at creation
    std::string value;
    bool typing = false;
    platform::Callback<const std::string&> onSubmit;   // Return while typing

    static void Declare(platform::Declaration<SaveNameField>& d) {
        d.Field("text", &SaveNameField::text).Field("value", &SaveNameField::value);
        d.Operation("BeginTyping", &SaveNameField::BeginTyping);
    }

    void SetValue(const std::string& name);
    void BeginTyping();
    void EndTyping();

    // The save-name rule of the save files, and a name short enough and printable.
    static bool IsValidName(const std::string& name);

    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void Update() override;
    void OnDisable() override { EndTyping(); }

private:
    void Refresh();
};

}  // namespace Tillora
