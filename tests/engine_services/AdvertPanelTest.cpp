// The simulated advert shown by the interface panel, closed with the real pointer.
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/services/AdvertPanel.h"
#include "engine/services/SimulatedAdvertPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// A scene with the advert panel, a simulated platform and one rewarded advert whose callbacks
// append to events, so a test can compare the exact order. The callbacks capture this, so the
// object must stay where it was built.
struct PanelWorld {
    engine::Scene scene;
    engine::SimulatedAdvertPlatform platform;
    engine::AdvertPanel* panel = nullptr;
    std::shared_ptr<engine::RewardedAdvert> ad;
    std::vector<std::string> events;

    PanelWorld() {
        engine::Input::Reset();
        engine::EventSystem::Of(scene).SetScreenSize({1080, 1920});
        panel = &engine::AdvertPanel::Create(scene);
        platform.Initialize({});
        ad = platform.CreateRewardedAdvert("unit-3");
        ad->OnAdLoaded = [this] { events.push_back("loaded"); };
        ad->OnAdOpening = [this] { events.push_back("opening"); };
        ad->OnUserEarnedReward = [this] { events.push_back("earned"); };
        ad->OnAdClosed = [this] { events.push_back("closed"); };
        ad->OnAdFailedToShow = [this](const std::string&) { events.push_back("failed to show"); };
    }
    ~PanelWorld() { engine::Input::Reset(); }
    // Steps the scene first and the platform second, 1/60 s at a time. Run(1.0f / 60) makes
    // exactly one step, because t then equals seconds and the loop ends.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            scene.Frame(1.0f / 60);
            platform.Update(1.0f / 60);
        }
    }
    // Taps the centre of the close button through the pointer.
    void TapClose() {
        const auto bounds = panel->closeButton().gameObject().GetComponent<engine::RectTransform>()->canvasBounds();
        const glm::vec2 c = bounds.min + bounds.size * 0.5f;
        // Canvas y runs opposite to pointer y, so it is flipped within the 1920 high screen: a
        // centre at canvas y 1800 is tapped at 120.
        const glm::vec2 screen{c.x, 1920 - c.y};
        engine::Input::SimulatePress(screen);
        // Press and release get a frame each, so the button sees the pointer go down before it
        // comes up.
        Run(1.0f / 60);
        engine::Input::SimulateRelease(screen);
        Run(1.0f / 60);
    }
};

} // namespace

TEST(AdvertPanel, ShowsTheCountdownThenClosesOnThePlayersTap) {
    PanelWorld w;
    w.ad->Load();
    w.Run(1.1f);
    w.ad->Show();
    w.Run(0.1f);
    ASSERT_TRUE(w.panel->isOpen());
    // 0.1 s into the advert the whole-second countdown still reads 5; the reward comes during the
    // next 5 s.
    EXPECT_EQ(w.panel->countdownText().text(), "Reward in 5");
    w.Run(5);
    EXPECT_EQ(w.panel->countdownText().text(), "Reward earned");
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded", "opening", "earned"}));
    w.TapClose();
    EXPECT_FALSE(w.panel->isOpen());
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
}

TEST(AdvertPanel, ATapDuringTheCountdownSkipsTheRewardAndADestroyedPanelEndsTheAdvert) {
    PanelWorld w;
    w.ad->Load();
    w.Run(1.1f);
    w.ad->Show();
    w.Run(1);
    w.TapClose();
    // Runs past the moment the reward would have come, to show that closing early cancels it and
    // does not just delay it.
    w.Run(6);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    auto second = w.platform.CreateRewardedAdvert("unit-3");
    std::vector<std::string> events;
    second->OnAdClosed = [&] { events.push_back("closed"); };
    second->OnUserEarnedReward = [&] { events.push_back("earned"); };
    second->Load();
    w.Run(1.1f);
    second->Show();
    w.Run(0.5f);
    // Destroys the panel while its advert is showing. The advert must still report closed, without
    // a reward, and the platform must be free again. w.panel must not be used after this.
    w.scene.Destroy(&w.panel->gameObject());
    w.Run(0.5f);
    EXPECT_EQ(engine::AdvertPresenter::Current(), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_FALSE(w.platform.IsShowing());
}
