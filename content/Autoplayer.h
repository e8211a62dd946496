// A simple built-in player: buys, merges, fills the front row, opens gift boxes, catches the UFO, takes
// free gifts and clears panels through the pointer alone, and reports each level it plays.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace engine {
class GameObject;
}

namespace content {

/// What the autoplayer is asked to do.
struct AutoplayOptions {
    int levels = 20;            ///< stop after this many levels have been played, each try counted (0 = never)
    float actionPause = 0.25f;  ///< game seconds between two actions, so that panels and merges settle
    float stuckSeconds = 120;   ///< game seconds without a finished level before a warning
    float giveUpSeconds = 600;  ///< game seconds without a finished level before it stops for good
    std::ostream* out = nullptr; ///< where the level lines and the summary go (nullptr: std::cout)
    /// Normal-mode levels between two festival stretches (0: never), and festival levels per stretch.
    int festivalEvery = 15;
    int festivalStretch = 3;
    /// Enter the festival as soon as it is offered and stay there; `levels` then counts festival levels.
    bool festivalOnly = false;
};

/// The totals printed at the end.
struct AutoplaySummary {
    int played = 0;    ///< levels played, each try counted
    int won = 0;
    int lost = 0;
    int replays = 0;   ///< tries of the level before a lost boss (not counted as tries of a level)
    int highest = 0;   ///< highest level won
    int worstLevel = 0; ///< the level that took the most tries (0 when none)
    int worstTries = 0;
    double averageTries = 0; ///< tries per level won
    bool stuck = false;      ///< it stopped because nothing finished for giveUpSeconds
    uint64_t goldEarned = 0; ///< every rise of the normal-mode balance
    uint64_t goldSpent = 0;  ///< every fall of it
    int upgradeLevels = 0;   ///< upgrade levels bought, all five together
    int shopBuys = 0;        ///< turrets bought in the turret shop (gold or free)
    int adverts = 0;         ///< adverts watched (free boosts, free buys, free upgrades)
    std::map<int, int> tries; ///< level -> tries, replays excluded
    int festivalPlayed = 0;   ///< festival levels played, each try counted
    int festivalWon = 0;
    int festivalHighest = 0;  ///< highest festival level won
    int signIns = 0;          ///< days signed in
    int wheelSpins = 0;       ///< free wheel spins
    int onlineAwards = 0;     ///< online awards taken (the free ones)
    int tasksDrawn = 0;       ///< task and achievement targets drawn
    int festivalRungs = 0;    ///< festival ladder rungs drawn
};

/// Reads the game (slots, gold, the current panel, where buttons and slots stand on screen) but acts only
/// through engine::Input: presses, moves and releases in canvas pixels. Call Frame() once at the start of
/// every frame (App::AddFrameHook). It never throws out of Frame; a scene without the field or the bars
/// only makes it wait (and say so once).
class Autoplayer {
public:
    explicit Autoplayer(AutoplayOptions options = {});

    /// One step: bookkeeping of the level flow, then the next pointer event of the running gesture or
    /// the choice of the next action.
    void Frame();
    /// True once the asked levels are done or it gave up; the caller then ends the app.
    bool finished() const { return finished_; }
    /// The totals so far.
    AutoplaySummary Summary() const;
    /// Writes the summary lines to the output.
    void PrintSummary() const;

private:
    struct Step {
        enum Kind { Press, Move, Release, Wait } kind;
        glm::vec2 pos{0.0f};
    };

    void Track();
    void EndAttempt(bool won);
    bool Decide();
    bool DismissPanel();
    bool DailyPanels();
    bool TakeDaily();
    bool SwitchFestival();
    bool ScrollTo(engine::GameObject& button);
    bool PressBoss();
    bool MergeOrArrange();
    bool Buy();
    bool MakeRoom();
    bool OpenWinBox();
    bool TapGift();
    bool WatchAdvert();
    bool ShopPanels();
    bool OpenUpgrades();
    bool OpenTurretShop();
    bool TakeBoost();
    void CountGold();
    bool TapUFO();
    bool OpenChest();
    bool Blocked(const std::string& action) const;
    void Begin(const std::string& action, uint64_t boardKey);
    void Tap(glm::vec2 pos);
    void Drag(glm::vec2 from, glm::vec2 to);
    bool PressButton(engine::GameObject* button);
    std::ostream& out() const;
    void Note(const std::string& key, const std::string& text);

    AutoplayOptions options_;
    std::deque<Step> steps_;
    double pauseUntil_ = 0; ///< game (scaled) seconds
    bool finished_ = false;

    // The level being played.
    bool playing_ = false;
    int attemptLevel_ = 0;
    int attemptMode_ = 1;
    int normalSinceFestival_ = 0; ///< normal levels finished since the last festival stretch
    int festivalThisStretch_ = 0; ///< festival levels finished in the running stretch
    double panelUp_ = -1;         ///< unscaled seconds the daily panel on top has been up
    int panelUpId_ = -1;
    bool attemptIsReplay_ = false;
    double attemptStart_ = 0; ///< scaled seconds
    double lastFinish_ = 0;   ///< scaled seconds
    double lastWarn_ = 0;
    int replaysSinceBoss_ = 0;
    bool deletePending_ = false; ///< the delete question on screen was asked by this player

    // Refusals: a drag that changed nothing is not tried again for a while.
    uint64_t lastBoardKey_ = 0;
    std::string lastAction_;
    std::map<std::string, double> blocked_; ///< action -> game seconds until it may be tried again
    double panelSince_ = -1;  ///< unscaled seconds the current blocking panel has been up

    std::map<int, int> tries_; ///< level -> tries (replays excluded)
    // Spending.
    uint64_t lastGold_ = 0;
    bool goldSeen_ = false;
    uint64_t upgradeFloor_ = 0;    ///< the cheapest upgrade seen at the last visit (0: unknown, max: none left)
    bool shopVisit_ = false;       ///< this player opened the turret shop and has its buy to make
    int shopLevel_ = 0;            ///< the row it came for (0: the free row)
    double lastBoostAdvert_ = -1e9; ///< game seconds of the last advert watched for a boost
    bool advertOpen_ = false;
    AutoplaySummary summary_;
    std::map<std::string, bool> noted_;
};

} // namespace content
