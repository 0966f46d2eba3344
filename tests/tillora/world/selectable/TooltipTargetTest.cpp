/*
 * Checks which text a hovered object hands to the tooltip, and when. A fake tooltip records the
 * calls, a fake pointer reports the object as lying under it, and stepped frames give the target
 * the chance to notice. A definition supplied by the Crafted sibling wins over the target's own
 * title, which is shown when that definition is missing.
 */
#include <gtest/gtest.h>

#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/core/seams/TooltipServices.h"
#include "tillora/world/objects/Craftable.h"
#include "tillora/world/selectable/TooltipTarget.h"

namespace Tillora {
namespace {

class FakeTooltip : public TooltipServices {
public:
    // The instance registers itself as the current tooltip for as long as it lives. Copies are
    // forbidden because the destructor of a copy would clear the registration while the first
    // instance is still in use.
    FakeTooltip() { SetTooltip(this); }
    ~FakeTooltip() override { SetTooltip(nullptr); }
    FakeTooltip(const FakeTooltip&) = delete;
    FakeTooltip& operator=(const FakeTooltip&) = delete;

    const SelectableServices* target = nullptr;
    std::vector<std::string> shown;
    const SelectableServices* Target() const override { return target; }
    void Set(SelectableServices& s, const std::string& title, const std::string&, const Picture&) override {
        target = &s;
        // The prefix records which overload was called, so a test can tell custom content from a
        // definition.
        shown.push_back("custom " + title);
    }
    void Set(SelectableServices& s, const CraftData& data) override {
        target = &s;
        shown.push_back("data " + data.title);
    }
};

// A crafted kind whose definition may be missing.
class Crafted : public Craftable {
public:
    std::shared_ptr<CraftData> data;
    // Null until a test sets data, which is the state Hovered leaves it in.
    const CraftData* GetCraftData() const override { return data.get(); }
};

struct Hovered {
    fixtures::WorldScope w;
    fixtures::FakePointer pointer;
    FakeTooltip tooltip;
    Crafted* crafted;
    Selectable* select;
    TooltipTarget* target;
    Hovered() {
        platform::SceneObject& o = w.world.CreateObject("Bench");
        crafted = &o.AddComponent<Crafted>();
        select = &o.AddComponent<Selectable>();
        target = &o.AddComponent<TooltipTarget>();
        target->title = "Old bench";
        pointer.under = {select};
    }
};

TEST(TooltipTarget, ShowsTheDefinitionOnceThePointerRestsAndTheCustomTextWithoutOne) {
    Hovered h;
    h.crafted->data = std::make_shared<CraftData>();
    h.crafted->data->title = "Bench";
    h.pointer.moving = true;
    h.w.world.StepFrames(3, 0.02f);
    EXPECT_TRUE(h.tooltip.shown.empty()) << "the pointer is moving";
    h.pointer.moving = false;
    h.w.world.StepFrames(3, 0.02f);
    EXPECT_EQ(h.tooltip.shown, std::vector<std::string>{"data Bench"}) << "set once for the same target";
}

TEST(TooltipTarget, ASiblingWithoutADefinitionFallsBackToTheCustomContent) {
    Hovered h;
    h.w.world.StepFrames(3, 0.02f);
    EXPECT_EQ(h.tooltip.shown, std::vector<std::string>{"custom Old bench"});
}

}  // namespace
}  // namespace Tillora
