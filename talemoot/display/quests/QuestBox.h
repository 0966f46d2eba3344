#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "talemoot/display/panels/Subscriptions.h"
#include "talemoot/display/panels/UIPanel.h"
#include "talemoot/narrative/services/NarrativeSounds.h"

namespace Talemoot {

class QuestData;

// The quest notice: shown for 4 s whenever a quest starts, completes or fails, with a heading,
// the quest's title and icon. Clicking it opens the journal.
class QuestBox : public UIPanel {
public:
    platform::Ref<platform::Text> box_title;
    platform::Ref<platform::Text> quest_title;
    platform::Ref<platform::Image> quest_icon;      // may be missing
    Sound show_audio;                               // may be missing
    float timer = 0;                                // seconds since the box was last shown
    platform::Ref<platform::Animator> animator;     // the first among its children, taken at creation

    static void Declare(platform::Declaration<QuestBox>& d);

    static QuestBox* Get();

    void ShowBox(const QuestData& quest, const std::string& heading);
    void OnClick();   // bound to the box's click

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscriptions subscriptions_;

    static platform::Ref<QuestBox> _instance;
};

}  // namespace Talemoot
