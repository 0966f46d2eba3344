/*
 * Ties a button to the journal above it: a click passes the button's filter to the journal, which
 * decides whether to apply or clear it, and Update reads the result back.
 */
#include "talemoot/display/quests/QuestPanelFilter.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "talemoot/display/quests/QuestPanel.h"

namespace Talemoot {

void QuestPanelFilter::Declare(platform::Declaration<QuestPanelFilter>& d) {
    d.Field("filter", &QuestPanelFilter::filter).Field("highlight", &QuestPanelFilter::highlight);
}

void QuestPanelFilter::Start() {
    quest_panel = GetComponentInParent<QuestPanel>(true);
    if (platform::Button* button = GetComponent<platform::Button>()) {
        platform::Ref<QuestPanelFilter> self(this);
        button->onClick.AddListener([self] {
            if (QuestPanelFilter* filter_button = self.get()) filter_button->OnClick();
        });
    }
}

void QuestPanelFilter::OnClick() {
    if (QuestPanel* journal = quest_panel.get()) journal->Filter(static_cast<int>(filter));
}

void QuestPanelFilter::Update() {
    QuestPanel* journal = quest_panel.get();
    // Read from the journal on each frame, so the highlight also follows changes made with the
    // arrows or by reopening.
    if (highlight && journal) highlight->gameObject().SetActive(journal->GetFilter() == filter);
}

}  // namespace Talemoot
