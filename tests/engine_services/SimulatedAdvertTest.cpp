// The desktop advertising platform: timed loads, the full-screen advert's countdown and close button.
#include "engine/services/SimulatedAdvertPlatform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stands where the interface panel stands: remembers what it was asked and presses close on command.
struct Screen : engine::AdvertPresenter {
    bool open = false;
    // Starts at -1 so that a countdown nobody has set can be told apart from one that has run down
    // to 0.
    float shown = -1;
    std::function<void()> close;
    void Open(const std::string&, float seconds, std::function<void()> onClose) override {
        open = true;
        shown = seconds;
        close = std::move(onClose);
    }
    void SetCountdown(float s) override { shown = s; }
    void Close() override { open = false; }
};

// The event callbacks capture this and the platform is given a pointer to screen, so a Rig must
// not be copied or moved. The screen is declared before the platform, so it is built first and
// destroyed last.
struct Rig {
    Screen screen;
    engine::SimulatedAdvertPlatform platform;
    std::shared_ptr<engine::RewardedAdvert> ad;
    std::vector<std::string> events;
    double now = 0;

    explicit Rig(engine::SimulatedAdvertSettings s = {}, bool withScreen = true)
        : platform(s, withScreen ? &screen : nullptr) {
        bool ready = false;
        // The callback writes to a local by reference, so it has to run before this constructor
        // ends. Update(0) lets the platform deliver it without moving time on.
        platform.Initialize([&] { ready = true; });
        platform.Update(0);
        EXPECT_TRUE(ready);
        ad = platform.CreateRewardedAdvert("unit");
        ad->OnAdLoaded = [this] { events.push_back("loaded"); };
        ad->OnAdFailedToLoad = [this](const std::string&) { events.push_back("failed to load"); };
        ad->OnAdOpening = [this] { events.push_back("opening"); };
        ad->OnAdClosed = [this] { events.push_back("closed"); };
        ad->OnAdFailedToShow = [this](const std::string&) { events.push_back("failed to show"); };
        ad->OnUserEarnedReward = [this] { events.push_back("earned"); };
    }
    void Run(double seconds) {
        // Time moves in tenths, and the small tolerance absorbs rounding. Nine additions of 0.1
        // come to slightly less than 0.9, so without it Run(0.9) would take a tenth step and reach
        // the one-second load.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            platform.Update(0.1f);
            now += 0.1;
        }
    }
};

} // namespace

TEST(SimulatedAdvert, ByDefaultALoadFillsAfterOneSecondAndTheRewardComesWhenTheCountdownEnds) {
    Rig r;
    r.ad->Load();
    r.Run(0.9);
    EXPECT_TRUE(r.events.empty());
    r.Run(0.2);
    ASSERT_EQ(r.events, std::vector<std::string>{"loaded"});
    ASSERT_TRUE(r.ad->IsLoaded());

    r.ad->Show();
    EXPECT_FALSE(r.ad->IsLoaded()) << "an advert shows once";
    ASSERT_TRUE(r.screen.open);
    const float countdown = r.platform.settings().countdownSeconds;
    // Stops about two steps before the countdown ends; the three steps of the next Run carry it
    // about one step past.
    r.Run(countdown - 0.2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_GT(r.screen.shown, 0.0f);
    r.Run(0.3);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "earned"}));
    EXPECT_EQ(r.screen.shown, 0.0f);
    r.Run(3);
    EXPECT_EQ(r.events.back(), "earned") << "the advert stays until the player closes it";
    r.screen.close();
    r.Run(0.1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
    EXPECT_FALSE(r.screen.open);
}

TEST(SimulatedAdvert, ClosingDuringTheCountdownEarnsNothing) {
    Rig r;
    r.ad->Load();
    r.Run(1.1);
    r.ad->Show();
    r.Run(1);
    r.screen.close();
    // Time goes on after the close, so a countdown still running would have the chance to add a
    // late "earned".
    r.Run(10);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(SimulatedAdvert, NoFillNoScreenAndFailuresAreReportedAsEvents) {
    engine::SimulatedAdvertSettings empty;
    empty.fillRate = 0;
    Rig noFill(empty);
    noFill.ad->Load();
    noFill.Run(1.1);
    EXPECT_EQ(noFill.events, std::vector<std::string>{"failed to load"});

    // Without a presenter the load still succeeds; the failure comes from Show, and no "opening"
    // event precedes it.
    Rig noScreen({}, false);
    noScreen.ad->Load();
    noScreen.Run(1.1);
    noScreen.ad->Show();
    noScreen.Run(0.1);
    EXPECT_EQ(noScreen.events, (std::vector<std::string>{"loaded", "failed to show"}));

    engine::SimulatedAdvertSettings failing;
    // A failure rate of 1 strikes at Show and not at Load, which is why "loaded" still comes
    // first. An empty advert is the business of fillRate.
    failing.failureRate = 1;
    Rig fails(failing);
    fails.ad->Load();
    fails.Run(1.1);
    fails.ad->Show();
    fails.Run(0.1);
    EXPECT_EQ(fails.events, (std::vector<std::string>{"loaded", "failed to show"}));
    EXPECT_FALSE(fails.screen.open);
}
