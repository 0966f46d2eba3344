/*
 * Runs a small world and checks that the day's weather is changed once per game day, stored as an
 * id and a day number, restored after a reload, and passed on to the light and to effect queries.
 * The two valley tests share a fixture that declares a weather system, a sun and a render
 * controller in one scene. The last test skips the daily change and calls the random choice
 * directly, so that it can count many draws.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/random/Random.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "tests/tillora/world/fixtures/GroveWorld.h"
#include "tillora/core/render/TheRender.h"
#include "tillora/world/weather/WeatherSystem.h"

namespace Tillora {
namespace {

// The result is not const, so a test can still change a weight through its own pointer while the
// weather system holds the same object.
std::shared_ptr<WeatherData> MakeWeather(const std::string& id, float weight, float light,
                                     WeatherEffect effect = WeatherEffect::None) {
    auto w = std::make_shared<WeatherData>();
    w->id = id;
    w->probability = weight;
    w->light_mult = light;
    w->effect = effect;
    return w;
}

// A valley whose weather starts sunny and, while its weights hold, turns to rain at the daily
// change; lit by a sun under the render controller.
struct Valley {
    fixtures::GroveWorld w;
    std::shared_ptr<WeatherData> sunny = MakeWeather("sunny", 0, 1);
    std::shared_ptr<WeatherData> rain = MakeWeather("rain", 1, 0.4f, WeatherEffect::Rain);

    Valley() {
        std::vector<platform::TemplateNode> nodes(3);
        nodes[0].name = "Weather";
        // Local copies let the scene's setup function hold the pointers by value; naming the
        // members inside it would capture this and tie the function to the fixture's address.
        auto s = sunny;
        auto r = rain;
        nodes[0].With<WeatherSystem>([s, r](WeatherSystem& ws, platform::BuildContext&) {
            ws.default_weather = s;
            ws.weathers = {s, r};
            // The group ends up in the save keys: the tests read weather_valley for the id and
            // weather_day_valley for the day of the last change.
            ws.group = "valley";
        });
        nodes[1].name = "Sun";
        nodes[1].With<platform::Light>([](platform::Light& l, platform::BuildContext&) {
            l.type = platform::LightType::Directional;
        });
        nodes[2].name = "Render";
        nodes[2].With<TheRender>();
        w.AddScene("Valley", std::move(nodes));
    }
    // Dereferences the current system without a test, so call it only after the scene has started.
    static WeatherSystem& System() { return *WeatherSystem::Get(); }
    static float Sun() { return platform::World::Current().FindObjectOfType<platform::Light>()->intensity; }
};

TEST(WeatherDay, TheDaysWeatherIsDrawnOnceKeptAcrossAReloadAndDimsTheLight) {
    Valley v;
    v.w.Start("Valley");
    EXPECT_EQ(Valley::System().current_weather, v.sunny) << "a new game shows the default first";
    EXPECT_EQ(v.w.g.Data().GetCustomString("weather_valley"), "sunny");

    v.w.g.Run(1.1f);
    EXPECT_EQ(Valley::System().current_weather, v.rain) << "the day's change from 6 h";
    EXPECT_EQ(v.w.g.Data().GetCustomInt("weather_day_valley"), 1);
    EXPECT_TRUE(v.w.g.Game().IsWeather(WeatherEffect::Rain)) << "what plants and soil ask";
    v.w.g.Run(3.5f);
    // Rain has a light factor of 0.4, so both the sun and the ambient light must settle at 0.4
    // times their daytime settings.
    EXPECT_NEAR(Valley::Sun(), 0.4f * v.w.g.settings->day_light_dir_intensity, 0.01f);
    EXPECT_NEAR(platform::RenderSettings::ambientIntensity(), 0.4f * v.w.g.settings->day_light_ambient_intensity, 0.01f);

    // Were the day drawn again, sun would now win.
    v.rain->probability = 0;
    v.sunny->probability = 1;
    v.w.Reload();
    EXPECT_EQ(Valley::System().current_weather, v.rain) << "the saved weather, at the first frame";
    v.w.g.Run(2.5f);
    EXPECT_EQ(Valley::System().current_weather, v.rain) << "no second choice on the same day";
    EXPECT_FALSE(v.w.g.Game().IsWeather(WeatherEffect::None));

    // The stored day is still 1, so day 2 makes a new change due. The weights swapped above now
    // leave sunny as the only weather that can be drawn.
    v.w.g.Data().day = 2;
    v.w.g.Run(1.1f);
    EXPECT_EQ(Valley::System().current_weather, v.sunny);
    EXPECT_EQ(v.w.g.Data().GetCustomInt("weather_day_valley"), 2);
}

TEST(WeatherDay, ASavedIdThatNoWeatherKnowsLeavesNoWeatherAndFullLight) {
    Valley v;
    PlayerData::NewGame("player");
    // Both values are written before the scene starts, so the system finds them as it would find a
    // loaded save. No weather of the valley has this id.
    v.w.g.Data().SetCustomString("weather_valley", "snow");
    v.w.g.Data().SetCustomInt("weather_day_valley", 1);   // today's change is done
    v.w.g.Start("Valley");
    v.w.g.Run(1.5f);
    EXPECT_EQ(Valley::System().current_weather, nullptr);
    EXPECT_EQ(Valley::System().GetLightMult(), 1);
    EXPECT_EQ(Valley::System().GetWeatherEffect(), WeatherEffect::None);
    EXPECT_FALSE(v.w.g.Game().IsWeather(WeatherEffect::Rain));
}

// Weights 1, 1, 2 and 0: the drawn weather follows the weights, and with every weight 0 the
// default is chosen.
TEST(WeatherDay, TheRandomChoiceFollowsTheWeightsAndFallsBackOnTheDefault) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    w.Start("Grove");
    // A fixed seed makes the counts below the same on each run.
    platform::Random::InitState(7);
    WeatherSystem& ws = w.g.world.CreateObject("Weather").AddComponent<WeatherSystem>();
    auto fallback = MakeWeather("fog", 0, 0.8f);
    auto a = MakeWeather("a", 1, 1);
    auto b = MakeWeather("b", 1, 1);
    auto c = MakeWeather("c", 2, 1);
    auto never = MakeWeather("never", 0, 1);
    ws.default_weather = fallback;
    // The weight of 0 stands between positive ones, so the choice has to pass over it and still
    // reach b and c.
    ws.weathers = {a, never, b, c};
    std::map<std::string, int> drawn;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        ws.ChangeWeatherRandom();
        ++drawn[ws.current_weather->id];
    }
    // The weights add up to 4, so c should get 2/4 of 4000 draws, which is 2000, and a should get
    // 1/4, which is 1000. Both may be off by 200.
    EXPECT_NEAR(drawn["c"], kDraws / 2, kDraws / 20);
    EXPECT_NEAR(drawn["a"], kDraws / 4, kDraws / 20);
    // Indexing the map adds a missing id with the count 0, so an id that was never drawn compares
    // equal to 0.
    EXPECT_EQ(drawn["never"], 0);
    EXPECT_EQ(drawn["fog"], 0);

    for (auto* weather : {&a, &b, &c}) (*weather)->probability = 0;
    ws.ChangeWeatherRandom();
    EXPECT_EQ(ws.current_weather, fallback);
}

}  // namespace
}  // namespace Tillora
