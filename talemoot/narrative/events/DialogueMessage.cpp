/*
 * Produces a message's display text and declares its fields, leaving the code replacement to
 * NarrativeTool.
 */
#include "talemoot/narrative/events/DialogueMessage.h"

#include "talemoot/narrative/manager/NarrativeTool.h"

namespace Talemoot {

// Replaced anew at each call, so the result follows the current values while the stored text keeps
// its codes.
std::string DialogueMessage::GetText() const { return NarrativeTool::ReplaceCodes(text); }

void DialogueMessage::Declare(platform::Declaration<DialogueMessage>& d) {
    d.Field("actor", &DialogueMessage::actor)
        .Field("text", &DialogueMessage::text)
        .Field("audio_clip", &DialogueMessage::audio_clip)
        .Field("anim", &DialogueMessage::anim)
        .Field("duration", &DialogueMessage::duration)
        .Field("pause", &DialogueMessage::pause)
        .Field("onStart", &DialogueMessage::onStart)
        .Field("onEnd", &DialogueMessage::onEnd);
}

}  // namespace Talemoot
