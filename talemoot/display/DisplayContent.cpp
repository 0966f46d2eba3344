/*
 * Ties display component types to the string names by which content files refer to them.
 * Registration has to run before content that uses these names is read.
 */
#include "talemoot/display/DisplayContent.h"

#include "platform/content/ComponentRegistry.h"
#include "talemoot/display/dialogue/ChatBubbleFX.h"
#include "talemoot/display/dialogue/DialogueChoiceButton.h"
#include "talemoot/display/dialogue/DialoguePanel.h"
#include "talemoot/display/panels/TheUI.h"
#include "talemoot/display/panels/UIPanel.h"
#include "talemoot/display/quests/QuestBox.h"
#include "talemoot/display/quests/QuestPanel.h"
#include "talemoot/display/quests/QuestPanelFilter.h"
#include "talemoot/display/quests/QuestPanelLine.h"

namespace Talemoot {

void RegisterDisplayContent() {
    using platform::ComponentRegistry;
    // The strings are separate from the C++ class names: renaming a class leaves content working,
    // while changing a string breaks content that still uses the old one. The prefix on these two
    // leaves plain "UIPanel" and "TheUI" free for a game.
    ComponentRegistry::Register<UIPanel>("Talemoot.UIPanel");
    ComponentRegistry::Register<TheUI>("Talemoot.TheUI");
    ComponentRegistry::Register<DialoguePanel>("DialoguePanel");
    ComponentRegistry::Register<DialogueChoiceButton>("DialogueChoiceButton");
    ComponentRegistry::Register<ChatBubbleFX>("ChatBubbleFX");
    ComponentRegistry::Register<QuestBox>("QuestBox");
    ComponentRegistry::Register<QuestPanel>("QuestPanel");
    ComponentRegistry::Register<QuestPanelLine>("QuestPanelLine");
    ComponentRegistry::Register<QuestPanelFilter>("QuestPanelFilter");
}

}  // namespace Talemoot
