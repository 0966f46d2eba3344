#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tillora/ui/panels/UIPanel.h"

namespace Tillora {

// A reading panel: a title with a text or a picture, closed by its OK button; registered under
// panel_id (0 for texts, 1 for pictures by convention).
class ReadPanel : public UIPanel {
public:
    int panel_id = 0;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> desc;     // may be missing
    platform::Ref<platform::Image> image;   // may be missing

    static void Declare(platform::Declaration<ReadPanel>& d) {
        d.Inherit<UIPanel>()
            .Field("panel_id", &ReadPanel::panel_id)
            .Field("title", &ReadPanel::title)
            .Field("desc", &ReadPanel::desc)
            .Field("image", &ReadPanel::image)
            .Operation("ClickOK", &ReadPanel::ClickOK);
    }

    void ShowPanel(const std::string& title_text, const std::string& desc_text);
    void ShowPanel(const std::string& title_text, std::shared_ptr<platform::Sprite> sprite);
    void ClickOK() { Hide(false); }

    static ReadPanel* Get(int id);
    static bool IsAnyVisible();

    void Awake() override;
    void OnDestroy() override;

private:
    static std::map<int, platform::Ref<ReadPanel>> panel_list;
};

}  // namespace Tillora
