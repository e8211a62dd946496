// A headless scene holding the two service singletons on the shared test world, with a scripted
// advertising platform and recording sinks.
#pragma once
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/services/RecordingAttributionSink.h"
#include "engine/services/ScriptedAdvertPlatform.h"
#include "engine/ui/Text.h"
#include "game/data/StatisticHooks.h"
#include "game/data/UI_Config.h"
#include "game/screens/UI_Prompt.h"
#include "game/ui/UIManager.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>

namespace services_test {

class ServicesWorld : public test_support::TestWorld {
public:
    /// initialise: complete the platform's initialisation (the first advert is then created).
    /// withInterface: the shell (tables, English texts), the panel manager and the message prompt too.
    explicit ServicesWorld(bool initialise = true, std::function<void()> beforeStart = {}, bool withInterface = false)
        : TestWorld({.date = {2026, 3, 10, 9, 0, 0}, .seed = 1}) {
        Attach(scene);
        game::GameAdvert::LoadSettings(""); // nothing from the machine's files
        game::GameAdvert::advert_And_3 = "unit-rewarded";
        {
            engine::Scene::Batch batch(scene);
            if (withInterface) BuildInterface();
            auto& obj = scene.CreateObject("Services");
            statistic = &obj.AddComponent<game::StatisticData>();
            advert = &obj.AddComponent<game::GameAdvert>();
        }
        statistic->appKey = "K3yK3yK3yK3yK3yK3yK3yK";
        statistic->appID_Android = "com.example.bulwark";
        if (beforeStart) beforeStart();
        scene.Frame(kDt);
        if (initialise) ads.CompleteInitialize();
    }
    ~ServicesWorld() override { engine::Time::SetTimeScale(1.0f); }

    void BuildInterface() {
        store.SetInt("FirstLoginGame", 1);
        store.SetInt("lang", static_cast<int>(game::UI_Config::Lang::English));
        scene.CreateObject("UI_Config").AddComponent<game::UI_Config>();
        auto& manager = scene.CreateObject("UIManager").AddComponent<game::UIManager>();
        auto& panel = scene.CreateObject("UI_Prompt");
        prompt = &panel.AddComponent<game::UI_Prompt>();
        prompt->m_Prompt_Info_Text = &scene.CreateObject("m_Prompt_Info_Text", &panel).AddComponent<engine::Text>();
        panel.SetActive(false);
        manager.Register(game::UIID::UI_Prompt, panel);
    }

    /// Runs frames for the given real seconds.
    void Run(float seconds) { Step(seconds); }
    /// Runs frames until pred holds (checked after each frame); false after `limit` seconds.
    bool RunUntil(const std::function<bool()>& pred, float limit) {
        for (float t = 0; t < limit; t += kDt) {
            if (pred()) return true;
            scene.Frame(kDt);
        }
        return pred();
    }
    size_t Created() const { return ads.adverts().size(); }
    engine::ScriptedRewardedAdvert& Advert(size_t i) { return *ads.adverts().at(i); }
    /// Waits for the next creation and answers it as loaded.
    bool LoadNext() {
        const size_t before = Created();
        if (!RunUntil([&] { return !ads.PendingLoads().empty() || Created() > before; }, 120)) return false;
        ads.PendingLoads().front()->DeliverLoaded();
        return true;
    }
    /// The analytics events of that name, as "parameter=value".
    std::vector<std::string> Analytics(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : analytics.Named(name)) {
            const auto* s = std::get_if<std::string>(&e.value);
            out.push_back(e.parameter + "=" + (s ? *s : std::to_string(std::get<int64_t>(e.value))));
        }
        return out;
    }

    engine::RecordingAnalyticsSink analytics;
    engine::RecordingAttributionSink attribution;
    engine::ScriptedAdvertPlatform ads;
    engine::Scene scene;
    game::StatisticData* statistic = nullptr;
    game::GameAdvert* advert = nullptr;
    game::UI_Prompt* prompt = nullptr; ///< with the interface only
};

} // namespace services_test
