#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "talemoot/display/quests/QuestFilter.h"

namespace Talemoot {

class QuestPanel;

// A filter button inside the journal: its click selects its filter (a second click returns to
// every quest) and its highlight shows while the journal uses it.
class QuestPanelFilter : public platform::Behaviour {
public:
    QuestFilter filter = QuestFilter::None;
    platform::Ref<platform::Image> highlight;   // may be missing
    platform::Ref<QuestPanel> quest_panel;      // the journal among its parents, found at the first frame

    static void Declare(platform::Declaration<QuestPanelFilter>& d);

    void OnClick();

    int ExecutionOrder() const override { return 110; }   // after the journal's own frame
    void Start() override;
    void Update() override;
};

}  // namespace Talemoot
