/*
 * Forwards a journal click to the quest panel, and does nothing when QuestPanel::Get returns null.
 */
#include "talemoot/demo/ui/DemoUI.h"

#include "talemoot/display/quests/QuestPanel.h"

namespace Talemoot::Demo {

void DemoUI::Declare(platform::Declaration<DemoUI>& d) { d.Operation("OnClickJournal", &DemoUI::OnClickJournal); }

void DemoUI::OnClickJournal() {
    if (QuestPanel* journal = QuestPanel::Get()) journal->Show(false);
}

}  // namespace Talemoot::Demo
