#pragma once
#include "platform/core/EnumNames.h"

namespace Talemoot {

// How an event's messages show: in the dialogue box, advanced by the player, or in game, each
// ending after its duration.
enum class DialogueMessageType { DialoguePanel = 0, InGame = 5 };

inline platform::EnumNameTable<DialogueMessageType> EnumNames(DialogueMessageType) {
    return {{"DialoguePanel", DialogueMessageType::DialoguePanel}, {"InGame", DialogueMessageType::InGame}};
}

}  // namespace Talemoot
