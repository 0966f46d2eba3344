/*
 * Builds the journal's list of quests and keeps it in step with the chosen filter. Key presses,
 * filter buttons and Show change the filter and then call RefreshPanel, which throws away the old
 * line objects, collects and sorts the quests, and makes a new line for each one that MatchFilter
 * lets through. Nothing here listens for quest changes, so an open journal shows the state of its
 * last refresh.
 */
#include "talemoot/display/quests/QuestPanel.h"

#include <algorithm>
#include <cctype>

#include "platform/core/World.h"
#include "talemoot/display/quests/QuestPanelLine.h"
#include "talemoot/narrative/quests/QuestData.h"
#include "talemoot/narrative/services/NarrativeControls.h"

namespace Talemoot {

namespace {
constexpr float kContentMargin = 20;
constexpr int kFirstFilterIndex = -1, kLastFilterIndex = 2;

// Titles compared as a reader sorts them: letters alike whatever their case, then lower case
// before upper case on a tie.
bool TitleBefore(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: tolower is undefined for a negative char, which a byte above 127 can
        // be.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    // When one title is the start of the other, the shorter goes first, as "Map" before "Maple".
    if (a.size() != b.size()) return a.size() < b.size();
    for (size_t i = 0; i < n; ++i) {
        // The titles now differ in case at most, so the first differing position decides: "the
        // map" goes before "The map".
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    // Identical titles must give false, since std::sort needs a strict ordering.
    return false;
}

// Turns an arrow position into a filter; -1, the lowest position, falls to the default and gives
// None.
QuestFilter FilterAt(int index) {
    switch (index) {
        case 0: return QuestFilter::Active;
        case 1: return QuestFilter::Completed;
        case 2: return QuestFilter::Failed;
        default: return QuestFilter::None;
    }
}
}  // namespace

platform::Ref<QuestPanel> QuestPanel::_instance;

QuestPanel* QuestPanel::Get() { return _instance.get(); }

void QuestPanel::Declare(platform::Declaration<QuestPanel>& d) {
    d.Inherit<UIPanel>()
        .Field("show_failed", &QuestPanel::show_failed)
        .Field("show_completed", &QuestPanel::show_completed)
        .Field("content", &QuestPanel::content)
        .Field("grid", &QuestPanel::grid)
        .Field("line_template", &QuestPanel::line_template)
        .Field("nb_per_row", &QuestPanel::nb_per_row)
        .Operation("TogglePanel", &QuestPanel::TogglePanel)
        .Operation("ShowPanel", &QuestPanel::ShowPanel)
        .Operation("HidePanel", &QuestPanel::HidePanel);
}

void QuestPanel::Awake() {
    UIPanel::Awake();
    _instance = this;
}

void QuestPanel::Start() {
    UIPanel::Start();
    NarrativeControls* controls = NarrativeControls::Get();
    // Without controls the keys do nothing, but the panel can still be opened and closed through
    // its methods.
    if (!controls) return;
    platform::Ref<QuestPanel> self(this);
    subscriptions_.Add(*controls, &NarrativeControls::onPressJournal, [self] {
        if (QuestPanel* journal = self.get()) journal->TogglePanel();
    });
    subscriptions_.Add(*controls, &NarrativeControls::onPressCancel, [self] {
        if (QuestPanel* journal = self.get()) journal->HidePanel();
    });
    subscriptions_.Add(*controls, &NarrativeControls::onPressArrow, [self](platform::Vector2 dir) {
        if (QuestPanel* journal = self.get()) journal->OnPressArrow(dir);
    });
}

void QuestPanel::OnDestroy() { subscriptions_.Clear(); }

void QuestPanel::Show(bool instant) {
    // The base call fires onShow before the filter is reset and the lines are rebuilt, so an
    // onShow listener still sees the previous filter and lines.
    UIPanel::Show(instant);
    filter = QuestFilter::Active;
    filter_index = 0;
    RefreshPanel();
}

void QuestPanel::TogglePanel() {
    if (visible) Hide(false);
    else Show(false);
}

void QuestPanel::RefreshPanel() {
    for (const auto& line : lines) {
        if (line) line->Hide();
    }

    QuestData::List quests;
    // The two flags choose the list to start from; the filter applied below can only narrow it,
    // never add to it.
    if (show_failed && show_completed) quests = QuestData::GetAllStarted();
    else if (show_failed) quests = QuestData::GetAllActiveOrFailed();
    else if (show_completed) quests = QuestData::GetAllActiveOrCompleted();
    else quests = QuestData::GetAllActive();
    // A lower sort_order comes first and titles decide only between equal ones. Quests equal in
    // both may come out in either order, as std::sort is not stable.
    std::sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        return TitleBefore(a->title, b->title);
    });

    for (const auto& line : lines) {
        if (line) world().Destroy(line->gameObject());
    }
    lines.clear();

    // Without a grid the lines go directly under the panel's own object.
    platform::SceneObject* parent = grid ? &grid->gameObject() : &gameObject();
    for (const auto& quest : quests) {
        if (!quest || !MatchFilter(*quest) || !line_template) continue;
        platform::SceneObject& copy = world().Instantiate(*line_template, parent);
        QuestPanelLine* line = copy.GetComponent<QuestPanelLine>();
        // A copy without the line component cannot be filled, so it is destroyed here rather than
        // left under the parent, and it does not count toward the rows.
        if (!line) {
            world().Destroy(copy);
            continue;
        }
        lines.emplace_back(line);
        line->SetLine(*quest);
    }

    if (content) {
        const platform::Vector2 cell = grid ? grid->cellSize : platform::Vector2();
        const platform::Vector2 gap = grid ? grid->spacing : platform::Vector2();
        const int per_row = std::max(nb_per_row, 1);
        // Rounds up so that a part-filled row gets its full height: 5 lines at 2 per row give (5 +
        // 2 - 1) / 2 = 3 rows. With cells 100 high and a gap of 10 the content is then 20 + 110 *
        // 3 = 350 high. The minimum of 1 above prevents a division by zero.
        const int rows = (static_cast<int>(lines.size()) + per_row - 1) / per_row;
        content->sizeDelta.y = kContentMargin + (cell.y + gap.y) * static_cast<float>(rows);
    }
}

bool QuestPanel::MatchFilter(const QuestData& quest) const {
    switch (filter) {
        case QuestFilter::Active: return quest.IsActive();
        case QuestFilter::Completed: return quest.IsCompleted();
        case QuestFilter::Failed: return quest.IsFailed();
        default: return true;
    }
}

// Takes the enum's own value, such as 20 for Completed, not an arrow position.
void QuestPanel::Filter(int new_filter) {
    filter = static_cast<int>(filter) == new_filter ? QuestFilter::None : static_cast<QuestFilter>(new_filter);
    RefreshPanel();
}

void QuestPanel::OnPressArrow(platform::Vector2 dir) {
    if (dir.y < -0.5f) filter_index += 1;
    if (dir.y > 0.5f) filter_index -= 1;
    // The position stops at the ends instead of wrapping: pressing down at 2 while Failed is shown
    // stays at 2, and nothing is rebuilt.
    filter_index = std::clamp(filter_index, kFirstFilterIndex, kLastFilterIndex);
    const QuestFilter chosen = FilterAt(filter_index);
    if (chosen == QuestFilter::None || chosen != filter) {
        filter = chosen;
        RefreshPanel();
    }
}

}  // namespace Talemoot
