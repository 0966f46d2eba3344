#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"  // before Template.h, whose inline helpers need it whole
#include "platform/core/Template.h"

namespace Talemoot {

// Makes sure the narrative's canvas, audio, input and chat-bubble objects exist, and registers
// the actor and quest assets of the resource folders with the narrative manager.
class TheLoader : public platform::Behaviour {
public:
    platform::TemplateRef ui_canvas;      // holds the narrative canvas (its first component says what it is)
    platform::TemplateRef audio_manager;  // holds a TheAudio
    platform::TemplateRef event_system;
    platform::TemplateRef chat_bubble;
    std::string actors_folder = "Actors";
    std::string quests_folder = "Quests";

    static void Declare(platform::Declaration<TheLoader>& d);

    void Awake() override;
    void Start() override;

private:
    void RegisterAssets() const;

    bool registered_ = false;
};

}  // namespace Talemoot
