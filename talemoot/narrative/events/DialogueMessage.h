#pragma once
#include <memory>
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/services/NarrativeSounds.h"

namespace Talemoot {

// The message of one line of a narrative event: who speaks and what, with text codes.
class DialogueMessage : public platform::Behaviour {
public:
    std::shared_ptr<const ActorData> actor;   // who speaks; may be missing (no title, no portrait)
    std::string text;                         // with text codes
    Sound audio_clip;                         // played on "dialogue" when shown; may be missing
    std::string anim;                         // portrait animation trigger
    float duration = 4.0f;                    // seconds an in-game message stays
    float pause = 0;                          // seconds after the message before the next line
    platform::EventList<> onStart;
    platform::EventList<> onEnd;

    // The text with its codes replaced by the saved values.
    std::string GetText() const;

    static void Declare(platform::Declaration<DialogueMessage>& d);
};

}  // namespace Talemoot
