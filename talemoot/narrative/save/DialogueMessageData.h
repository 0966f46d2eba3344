#pragma once
#include <string>
#include <utility>

#include "platform/serialization/SaveClass.h"

namespace Talemoot {

// One entry of the dialogue history: who spoke, under which title, and the text as shown
// (text codes already replaced).
class DialogueMessageData {
public:
    std::string actor_id;
    std::string actor_title;
    std::string text;

    DialogueMessageData() = default;
    DialogueMessageData(std::string actor_id, std::string actor_title, std::string text)
        : actor_id(std::move(actor_id)), actor_title(std::move(actor_title)), text(std::move(text)) {}

    bool operator==(const DialogueMessageData&) const = default;

    static void Describe(platform::SaveClass<DialogueMessageData>& c) {
        c.Name("Talemoot.DialogueMessageData");
        c.Member("actor_id", &DialogueMessageData::actor_id);
        c.Member("actor_title", &DialogueMessageData::actor_title);
        c.Member("text", &DialogueMessageData::text);
    }
};

}  // namespace Talemoot
