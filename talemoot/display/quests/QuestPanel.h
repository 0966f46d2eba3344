#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"  // before Template.h, whose inline helpers need it whole
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "talemoot/display/panels/Subscriptions.h"
#include "talemoot/display/panels/UIPanel.h"
#include "talemoot/display/quests/QuestFilter.h"

namespace Talemoot {

class QuestData;
class QuestPanelLine;

// The quest journal: one line per quest of the chosen filter in a grid, sorted by sort order
// and title. The journal key toggles it, the cancel key closes it, up and down step the filter.
class QuestPanel : public UIPanel {
public:
    bool show_failed = true;
    bool show_completed = true;
    platform::Ref<platform::RectTransform> content;    // its height follows the number of lines
    platform::Ref<platform::GridLayoutGroup> grid;     // the lines are made under its object
    platform::TemplateRef line_template;               // an object with a QuestPanelLine, copied per quest
    int nb_per_row = 2;                                // lines per grid row; below 1 counts as 1
    std::vector<platform::Ref<QuestPanelLine>> lines;  // made at the last refresh
    QuestFilter filter = QuestFilter::None;
    int filter_index = 0;                              // arrow position: -1 None, 0 Active, 1 Completed, 2 Failed

    static void Declare(platform::Declaration<QuestPanel>& d);

    static QuestPanel* Get();

    // Opens on the active quests, whatever filter was chosen before.
    void Show(bool instant) override;
    void TogglePanel();
    void ShowPanel() { Show(false); }
    void HidePanel() { Hide(false); }
    void RefreshPanel();
    bool MatchFilter(const QuestData& quest) const;
    // The given filter, or None when it is the current one.
    void Filter(int new_filter);
    void OnPressArrow(platform::Vector2 dir);
    QuestFilter GetFilter() const { return filter; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Subscriptions subscriptions_;

    static platform::Ref<QuestPanel> _instance;
};

}  // namespace Talemoot
