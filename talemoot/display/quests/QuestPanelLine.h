#pragma once
#include <memory>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Talemoot {

class QuestData;

// One quest in the journal: its title, description, icon and, once finished, a success or
// failure mark. Made and destroyed by the journal.
class QuestPanelLine : public platform::Behaviour {
public:
    platform::Ref<platform::Text> quest_title;
    platform::Ref<platform::Text> quest_text;         // may be missing
    platform::Ref<platform::Image> quest_icon;        // may be missing
    platform::Ref<platform::Image> quest_completed;   // the status mark; may be missing
    std::shared_ptr<platform::Sprite> success_sprite;
    std::shared_ptr<platform::Sprite> fail_sprite;

    static void Declare(platform::Declaration<QuestPanelLine>& d);

    void SetLine(const QuestData& quest);
    void Hide();
};

}  // namespace Talemoot
