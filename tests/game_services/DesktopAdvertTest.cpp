// The desktop advert end to end: the simulated platform, the advert panel and the real pointer.
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/services/AdvertPanel.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/services/SimulatedAdvertPlatform.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StatisticHooks.h"
#include "game/data/UserData.h"
#include "game/services/GameAdvert.h"

#include <gtest/gtest.h>

// Plays one rewarded advert from loading to payment, using a manual clock and simulated pointer
// presses. The request opens the panel and stops game time, the countdown ends with the panel
// still up, and only the tap on its close button restores time and starts the delay before the
// callback. The store and platform are installed globally first, because the scene's objects work
// through them.
TEST(DesktopAdvert, TheGameFreezesUnderTheAdvertAndPaysHalfASecondAfterThePlayerClosesIt) {
    engine::MemorySettingsStore store;
    engine::SettingsStore::SetCurrent(&store);
    engine::ManualClock clock;
    engine::ScopedClock scopedClock(clock);
    engine::RecordingAnalyticsSink analytics;
    engine::SimulatedAdvertPlatform platform; // defaults: fills after 1 s, 5 s countdown
    engine::AdvertPlatform::SetCurrent(&platform);
    engine::Input::Reset();
    {
        // The inner block destroys the scene and its components while the platform and store are
        // still installed.
        engine::Scene scene;
        engine::EventSystem::Of(scene).SetScreenSize({1080, 1920});
        game::GameAdvert::LoadSettings("");
        auto& advert = scene.CreateObject("GameAdvert").AddComponent<game::GameAdvert>();
        auto& panel = engine::AdvertPanel::Create(scene);
        auto run = [&](float s) { scene.RunFor(s, 1.0f / 60); };

        run(2.5f);
        ASSERT_TRUE(advert.IsLookAD()) << "the first advert fills one second after start-up";
        int paid = 0;
        advert.ShowRequestRewardBasedVideo("AwardBoxDraw", [&] { ++paid; });
        run(1);
        ASSERT_TRUE(panel.isOpen());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // With the second above this makes 5.5 s since the request, past the 5 s countdown.
        run(4.5f);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the earned screen still covers the game: it stays frozen";
        EXPECT_EQ(paid, 0) << "nothing is paid before the advert is closed";

        const auto b = panel.closeButton().gameObject().GetComponent<engine::RectTransform>()->canvasBounds();
        // Canvas bounds count y from the bottom and the pointer from the top, hence the flip: a
        // centre at canvas y 1840 is pressed at 80.
        const glm::vec2 at{b.min.x + b.size.x / 2, 1920 - (b.min.y + b.size.y / 2)};
        engine::Input::SimulatePress(at);
        run(1.0f / 60);
        engine::Input::SimulateRelease(at);
        run(0.1f);
        EXPECT_FALSE(panel.isOpen());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        run(0.3f);
        EXPECT_EQ(paid, 0);
        // After the release 0.1 + 0.3 = 0.4 s is still too early; this step brings it to 0.7 s,
        // past the half second.
        run(0.3f);
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(game::UserData::GetDayLookADSum("AwardBoxDraw"), 1);
        EXPECT_EQ(analytics.Named("Advert_Reward").size(), 1u);
        run(3);
        EXPECT_TRUE(advert.IsLookAD()) << "two were loaded; the second is ready";
    }
    engine::Input::Reset();
    // These globals point at locals of this test, so they are cleared before the locals go.
    engine::AdvertPlatform::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
    game::StatisticHooks::Reset();
}
