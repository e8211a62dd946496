// Rewarded adverts: keeps up to rewardSum loaded, shows one when a panel asks, and calls the panel
// back half a second after the advert has both paid and closed.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/services/RewardedAdvert.h"
#include "engine/services/ServiceSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// A scene singleton over engine::AdvertPlatform::Current(). Platform events only set fields and
/// create adverts; the reward is granted from a timed sequence in the frame loop.
class GameAdvert : public engine::Behaviour {
public:
    /// The single instance, set on creation; nullptr when none.
    static GameAdvert* instance;

    /// Application and unit identifiers of the advertising service (settings, "" until loaded).
    static std::string appId_And, appId_IOS;
    /// Rewarded-video unit ids per platform, one per advert slot.
    static std::string advert_And_1, advert_And_2, advert_And_3, advert_And_4;
    static std::string advert_IOS_1, advert_IOS_2, advert_IOS_3, advert_IOS_4;
    /// The setting names (the file's field names) and the environment variables that override them
    /// (BULWARK_ADVERT_AND_1 ...).
    static const std::vector<engine::ServiceSettings::Key>& SettingKeys();
    /// Fills the identifiers from the settings file and the environment. Start does it once unless a
    /// caller did before.
    static void LoadSettings(const std::filesystem::path& file = engine::ServiceSettings::DefaultFile());
    /// The unit identifier of rewarded adverts: advert_And_3 (advert_IOS_3 on iOS).
    static const std::string& RewardedUnitId();

    /// Adverts of the service; entry 0 is the next to show. Entries may be empty or repeated after a
    /// shift until the next creation replaces them.
    std::vector<std::shared_ptr<engine::RewardedAdvert>> reward_List;
    bool isRewardClose = false; ///< the advert being shown was closed
    bool isRewardShow = false;  ///< the service reported the reward earned
    int rewardSum = 2;          ///< loaded adverts to keep
    int rewardNum = 0;          ///< loaded, unused adverts (0..rewardSum); index of the next creation
    int rewardLoodNum = 0;      ///< failed loads and shows since the last successful load
    float rewardLoadTime = 10;  ///< seconds to the next load; -11 once it fired
    bool isRewardLoading = false; ///< a load is scheduled and its countdown runs
    std::string awardName;      ///< placement name of the advert being shown
    std::function<void()> action; ///< what to call once the reward is earned and the advert closed

    /// Gives the service callbacks a handle that outlives this object safely.
    GameAdvert();
    ~GameAdvert() override;
    void Awake() override;
    /// Clears both flags and initialises the service.
    void Start() override;
    /// Lets the service deliver its events (real time, so also while the advert freezes the game).
    void Update() override;
    /// Counts the scheduled load down by the physics step.
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Shows a rewarded advert for the placement `name`; `_action` runs 0.5 s after it paid and closed.
    /// With none ready: asks for a load at the next physics tick and opens the message prompt of kind 3
    /// ("txt_prompt_info_3"); `_action` is never called then.
    void ShowRequestRewardBasedVideo(const std::string& name, std::function<void()> _action);
    /// True when a request would show an advert now (entry 0 exists and is loaded).
    bool IsLookAD() const;
    /// Marks that an advert was shown in this run (Game::isLookingAD).
    void IsLookAD_True();

    /// Creates an advert, subscribes it, starts its load and puts it at index rewardNum (or appends).
    void AddReward_List();
    /// After every load, failed load, close and failed show: fills the front of the list and schedules
    /// the next load 2^min(6, rewardLoodNum) seconds ahead while fewer than rewardSum are loaded.
    void OnLoad_Reward();

    /// The service's events, each on the front advert.
    /// Loaded: one more ready (at most rewardSum), the retry count reset, the list refilled.
    void HandleRewardedAdLoaded();
    /// Failed to load: the retry count grows (longer wait before the next load).
    void HandleRewardedAdFailedToLoad(const std::string& error);
    /// Opening: sound and engine time freeze while it plays.
    void HandleRewardedAdOpening();
    /// Paid: sound and time resume; the action runs once the advert has also closed.
    void HandleUserEarnedReward();
    /// Closed: sound and time resume, the advert is dropped and a new load scheduled.
    void HandleRewardedAdClosed();
    /// Failed to show: resumes a frozen game, reports it, drops the advert and retries; no action.
    void HandleRewardedAdFailedToShow(const std::string& error);

private:
    void OnInitComplete();
    void OnCheckReward();
    void DestroyFront();
    engine::Sequence IOnReward(std::string name, std::function<void()> callback);

    std::shared_ptr<GameAdvert*> self_; ///< handlers hold it weakly: events after destruction are dropped
    bool rewardStarted_ = false;        ///< the grant of the advert being shown has started
    bool soundPaused_ = false;          ///< the opening event froze the game and nothing resumed it yet
};

} // namespace game
