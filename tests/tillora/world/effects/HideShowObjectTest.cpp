/*
 * Plays a small scene with one gate through start, save and load, and checks whether the gate is
 * shown. A gate begins in the state set in the scene; once Show or Hide was called on it, the
 * state saved under its uid wins after a load. Garden registers the scene when built, and Start
 * must run before the gate can be asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/log/LogCapture.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/effects/HideShowObject.h"

namespace Tillora {
namespace {

// A scene "Garden" with a game controller and one gate that may be shown or hidden.
struct Garden {
    fixtures::GameWorld g;

    Garden(bool visible_at_start, const std::string& uid = "gate_1") {
        platform::SceneDefinition scene{"Garden", {}};
        // A local copy, so the lambda below can hold the settings by value. The lambdas run when
        // the scene is built, after this constructor and its arguments are gone.
        auto settings = g.settings;
        scene.roots.emplace_back().name = "Data";
        scene.roots.back().With<TheData>([settings](TheData& d, platform::BuildContext&) { d.data = settings; });
        scene.roots.emplace_back().name = "Game";
        scene.roots.back().With<TheGame>();
        platform::TemplateNode& gate = scene.roots.emplace_back();
        gate.name = "Gate";
        gate.With<UniqueID>([uid](UniqueID& u, platform::BuildContext&) { u.unique_id = uid; });
        gate.With<HideShowObject>([visible_at_start](HideShowObject& h, platform::BuildContext&) { h.visible_at_start = visible_at_start; });
        g.world.RegisterScene(std::move(scene));
    }

    void Start() {
        PlayerData::NewGame("player");
        g.Start("Garden");
    }

    // Looked up afresh at each call, because a load builds the scene again and an earlier
    // reference would dangle. The argument true includes inactive objects; without it a hidden
    // gate would not be found.
    HideShowObject& Gate() const {
        std::vector<HideShowObject*> all = g.world.FindObjectsOfType<HideShowObject>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    bool GateShown() const { return Gate().gameObject().activeSelf(); }

    void SaveAndReload() {
        ASSERT_TRUE(g.Game().Save());
        ASSERT_TRUE(TheGame::Load("player"));
        // Gives the load some frames to finish before the caller looks at the gate.
        g.Run(0.06f);
    }
};

TEST(HideShowObject, WithoutSavedStateItStartsAsTheEditorSaysAndRecordsNothing) {
    for (bool visible : {true, false}) {
        Garden w(visible);
        w.Start();
        EXPECT_EQ(w.GateShown(), visible);
        // Asks whether there is any record at all, which is not the same as a record that says
        // shown.
        EXPECT_FALSE(w.g.Data().HasHiddenState("gate_1")) << "the start state is not a choice of the player";
        EXPECT_TRUE(w.Gate().HasUID());
    }
}

TEST(HideShowObject, ShowAndHideAreSavedAndComeBackAfterALoad) {
    Garden w(false);
    w.Start();
    ASSERT_FALSE(w.GateShown());
    w.Gate().Show();
    EXPECT_TRUE(w.GateShown());
    w.SaveAndReload();
    EXPECT_TRUE(w.GateShown()) << "the saved state beats visible_at_start";

    w.Gate().Hide();
    EXPECT_FALSE(w.GateShown());
    w.SaveAndReload();
    EXPECT_FALSE(w.GateShown());
    // After the second load the gate would be hidden by its start state too, so the saved record
    // is checked as well.
    EXPECT_TRUE(w.g.Data().IsObjectHidden("gate_1"));
}

TEST(HideShowObject, AnEmptyUidAtTheStartIsReportedAndTheEditorStateApplies) {
    platform::LogCapture log;
    Garden w(false, "");
    w.Start();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "UID is empty on Gate. It is required for HideShowObject"));
    EXPECT_FALSE(w.GateShown());
    EXPECT_FALSE(w.Gate().HasUID());
    w.Gate().Show();
    EXPECT_TRUE(w.GateShown()) << "still shown and hidden, only not saved";

    // One made later in the game is not reported.
    log.Clear();
    // Lets the start of the game pass, so that the next object counts as made later.
    w.g.Run(0.2f);
    platform::SceneObject& late = w.g.world.CreateObject("Late");
    late.AddComponent<HideShowObject>();
    w.g.Run(0.04f);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "UID is empty"));
    EXPECT_TRUE(late.activeSelf());
}

}  // namespace
}  // namespace Tillora
