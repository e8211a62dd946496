/*
 * Runs the life of rewarded adverts from loading to the grant. Start initialises the platform,
 * whose completion creates the first advert; each later creation comes from a countdown in
 * FixedUpdate that OnLoad_Reward schedules. Showing takes entry 0, and the closed and earned
 * events, in either order, together start one delayed grant. rewardNum is both the count of ready
 * adverts and the index for the next creation, so the list and the counter must change together.
 */
#include "game/services/GameAdvert.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertPlatform.h"
#include "game/battle/Game.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/screens/UI_Prompt.h"
#include "game/services/StatisticData.h"

#include <algorithm>

namespace game {

GameAdvert* GameAdvert::instance = nullptr;
std::string GameAdvert::appId_And, GameAdvert::appId_IOS;
std::string GameAdvert::advert_And_1, GameAdvert::advert_And_2, GameAdvert::advert_And_3, GameAdvert::advert_And_4;
std::string GameAdvert::advert_IOS_1, GameAdvert::advert_IOS_2, GameAdvert::advert_IOS_3, GameAdvert::advert_IOS_4;

namespace {
// Set by any LoadSettings call, even one that finds no identifiers, so Start does not replace what
// a caller loaded from another file.
bool settingsLoaded = false;
}

const std::vector<engine::ServiceSettings::Key>& GameAdvert::SettingKeys() {
    // The first string of each pair is the name LoadSettings asks for; a rename has to be made in
    // both places.
    static const std::vector<engine::ServiceSettings::Key> keys{
        {"appId_And", "BULWARK_APPID_AND"},       {"appId_IOS", "BULWARK_APPID_IOS"},
        {"advert_And_1", "BULWARK_ADVERT_AND_1"}, {"advert_And_2", "BULWARK_ADVERT_AND_2"},
        {"advert_And_3", "BULWARK_ADVERT_AND_3"}, {"advert_And_4", "BULWARK_ADVERT_AND_4"},
        {"advert_IOS_1", "BULWARK_ADVERT_IOS_1"}, {"advert_IOS_2", "BULWARK_ADVERT_IOS_2"},
        {"advert_IOS_3", "BULWARK_ADVERT_IOS_3"}, {"advert_IOS_4", "BULWARK_ADVERT_IOS_4"},
    };
    return keys;
}

void GameAdvert::LoadSettings(const std::filesystem::path& file) {
    const engine::ServiceSettings s = engine::ServiceSettings::Load(file, SettingKeys());
    appId_And = s.Get("appId_And");
    appId_IOS = s.Get("appId_IOS");
    advert_And_1 = s.Get("advert_And_1");
    advert_And_2 = s.Get("advert_And_2");
    advert_And_3 = s.Get("advert_And_3");
    advert_And_4 = s.Get("advert_And_4");
    advert_IOS_1 = s.Get("advert_IOS_1");
    advert_IOS_2 = s.Get("advert_IOS_2");
    advert_IOS_3 = s.Get("advert_IOS_3");
    advert_IOS_4 = s.Get("advert_IOS_4");
    settingsLoaded = true;
}

const std::string& GameAdvert::RewardedUnitId() {
#if defined(__APPLE__) && defined(BULWARK_IOS)
    // Needs both macros, so an Apple build without BULWARK_IOS uses the advert_And_3 identifier.
    return advert_IOS_3;
#else
    return advert_And_3;
#endif
}

GameAdvert::GameAdvert() : self_(std::make_shared<GameAdvert*>(this)) {}

GameAdvert::~GameAdvert() {
    *self_ = nullptr;
    if (instance == this) instance = nullptr;
}

void GameAdvert::Awake() { instance = this; }

void GameAdvert::Start() {
    instance = this;
    isRewardClose = false;
    isRewardShow = false;
    if (!settingsLoaded) LoadSettings();
    if (RewardedUnitId().empty()) engine::Log::Info("rewarded adverts: no unit identifier set (advert_And_3)");
    // The platform may finish after this object is gone. The callback holds only a weak handle,
    // and OnDestroy also clears the pointer inside it, so a late call does nothing.
    std::weak_ptr<GameAdvert*> self = self_;
    engine::AdvertPlatform::Current().Initialize([self] {
        if (auto p = self.lock(); p && *p) (*p)->OnInitComplete();
    });
}

// Starts from an empty list, also when initialisation completes again. The first advert is created
// at once; the 10 seconds are not counted because isRewardLoading is false.
void GameAdvert::OnInitComplete() {
    for (auto& a : reward_List)
        if (a) a->Destroy();
    reward_List.clear();
    rewardNum = 0;
    rewardLoodNum = 0;
    isRewardLoading = false;
    rewardLoadTime = 10;
    AddReward_List();
}

// Unscaled time keeps the platform's events coming while engine time is frozen.
void GameAdvert::Update() { engine::AdvertPlatform::Current().Update(engine::Time::unscaledDeltaTime()); }

void GameAdvert::FixedUpdate() {
    // -11 marks a countdown that has already fired, so one schedule creates one advert.
    if (!isRewardLoading || rewardLoadTime < -10) return;
    rewardLoadTime -= engine::Time::fixedDeltaTime();
    if (rewardLoadTime <= 0) {
        // Set before the creation, because a failed creation schedules a new delay that this value
        // would otherwise overwrite.
        rewardLoadTime = -11;
        AddReward_List();
    }
}

void GameAdvert::OnDestroy() {
    *self_ = nullptr;
    for (auto& a : reward_List)
        if (a) a->Destroy();
    reward_List.clear();
    if (instance == this) instance = nullptr;
}

void GameAdvert::AddReward_List() {
    std::shared_ptr<engine::RewardedAdvert> ad =
        engine::AdvertPlatform::Current().CreateRewardedAdvert(RewardedUnitId());
    if (!ad) {
        // A platform that cannot make adverts counts as a failed load, so the retry delay grows.
        isRewardLoading = false;
        ++rewardLoodNum;
        OnLoad_Reward();
        return;
    }
    std::weak_ptr<GameAdvert*> self = self_;
    // Wraps a handler so that it runs only while this object exists, passing on whatever arguments
    // the event carries.
    auto with = [self](auto f) {
        return [self, f](auto&&... args) {
            if (auto p = self.lock(); p && *p) f(**p, args...);
        };
    };
    ad->OnAdLoaded = with([](GameAdvert& g) { g.HandleRewardedAdLoaded(); });
    ad->OnAdFailedToLoad = with([](GameAdvert& g, const std::string& e) { g.HandleRewardedAdFailedToLoad(e); });
    ad->OnAdOpening = with([](GameAdvert& g) { g.HandleRewardedAdOpening(); });
    ad->OnAdClosed = with([](GameAdvert& g) { g.HandleRewardedAdClosed(); });
    ad->OnAdFailedToShow = with([](GameAdvert& g, const std::string& e) { g.HandleRewardedAdFailedToShow(e); });
    ad->OnUserEarnedReward = with([](GameAdvert& g) { g.HandleUserEarnedReward(); });
    ad->Load();
    // With one advert ready the new one goes to index 1, replacing the duplicate a shift left
    // there; past the end it is appended.
    const size_t index = static_cast<size_t>(std::max(rewardNum, 0));
    if (index < reward_List.size()) {
        std::shared_ptr<engine::RewardedAdvert> old = std::move(reward_List[index]);
        reward_List[index] = ad;
        // The replaced advert is released unless the list still holds it (a shift repeats the last entry).
        if (old && std::find(reward_List.begin(), reward_List.end(), old) == reward_List.end()) old->Destroy();
    } else {
        reward_List.push_back(ad);
    }
    isRewardLoading = false;
}

void GameAdvert::OnLoad_Reward() {
    if (rewardNum >= rewardSum) return;
    // Moves the rest forward once the front was used: [empty, B] becomes [B, B]. The last entry
    // stays doubled until a creation overwrites it, which is why releases first search the list.
    if (reward_List.size() > 1 && !reward_List[0]) {
        for (size_t i = 0; i + 1 < reward_List.size(); ++i) reward_List[i] = reward_List[i + 1];
    }
    if (!isRewardLoading) {
        // The wait doubles with each failure: 1 second after none, 8 after three, and 64 from six
        // on. A countdown already running is left as it is.
        rewardLoadTime = static_cast<float>(1 << std::min(6, std::max(0, rewardLoodNum)));
        isRewardLoading = true;
    }
}

void GameAdvert::DestroyFront() {
    if (reward_List.empty() || !reward_List[0]) return;
    // Taken out of the list before the search, so that only another entry holding the same advert
    // prevents its release.
    std::shared_ptr<engine::RewardedAdvert> front = std::move(reward_List[0]);
    reward_List[0] = nullptr;
    if (std::find(reward_List.begin(), reward_List.end(), front) == reward_List.end()) front->Destroy();
}

void GameAdvert::HandleRewardedAdLoaded() {
    rewardNum = std::min(rewardNum + 1, rewardSum);
    // Reset before scheduling, so the next load follows after 1 second.
    rewardLoodNum = 0;
    OnLoad_Reward();
}

void GameAdvert::HandleRewardedAdFailedToLoad(const std::string& error) {
    engine::Log::Debug("rewarded advert failed to load: ", error);
    ++rewardLoodNum;
    OnLoad_Reward();
}

void GameAdvert::HandleRewardedAdOpening() {
    UI_Config::IsPauseSound_True();
    soundPaused_ = true;
}

void GameAdvert::HandleUserEarnedReward() {
    // The advert is still up until it closes: the battle behind it stays frozen till then.
    isRewardShow = true;
    OnCheckReward();
}

void GameAdvert::HandleRewardedAdClosed() {
    UI_Config::IsPauseSound_False();
    soundPaused_ = false;
    // The entry is emptied and the count lowered before OnLoad_Reward, which needs both to shift
    // the list and see the free place. An advert closed without a reward is replaced too, but
    // starts no grant.
    DestroyFront();
    rewardNum = std::max(rewardNum - 1, 0);
    OnLoad_Reward();
    isRewardClose = true;
    OnCheckReward();
}

void GameAdvert::HandleRewardedAdFailedToShow(const std::string& error) {
    engine::Log::Debug("rewarded advert failed to show: ", error);
    // An advert that opened and then failed would otherwise leave the game frozen and silent.
    if (soundPaused_) {
        UI_Config::IsPauseSound_False();
        soundPaused_ = false;
    }
    StatisticData::OnStatistic_RewardAd_FailShow(awardName);
    DestroyFront();
    rewardNum = std::max(rewardNum - 1, 0);
    // Counted as a failure before scheduling, so the replacement waits longer than after a normal
    // close.
    ++rewardLoodNum;
    OnLoad_Reward();
}

void GameAdvert::OnCheckReward() {
    // One grant per shown advert, even if the service repeats an event.
    if (!isRewardClose || !isRewardShow || rewardStarted_) return;
    rewardStarted_ = true;
    // The name and action are copied into the sequence, so a new request during the half second
    // cannot change this grant.
    StartSequence(IOnReward(awardName, action));
}

engine::Sequence GameAdvert::IOnReward(std::string name, std::function<void()> callback) {
    co_await engine::Wait(0.5f);
    UI_Config::SubMit("look", 1);
    UserData::AddDayLookADSum(name);
    StatisticData::OnStatistic_RewardAd_PlayComplete(name);
    if (callback) callback();
}

void GameAdvert::ShowRequestRewardBasedVideo(const std::string& name, std::function<void()> _action) {
    if (IsLookAD()) {
        StatisticData::OnStatistic_RewardAd_Show(name);
        // The flags and the grant guard are reset before Show, so that events of this advert are
        // not judged by what the previous one left.
        IsLookAD_True();
        isRewardClose = false;
        isRewardShow = false;
        rewardStarted_ = false;
        action = std::move(_action);
        awardName = name;
        // Holds the advert through Show, as its close or failure handler may take it out of the
        // list.
        std::shared_ptr<engine::RewardedAdvert> front = reward_List[0];
        front->Show();
        return;
    }
    // Shortens a countdown that is already scheduled; while a load is in progress there is none
    // and this has no effect.
    rewardLoadTime = 0;
    UI_Prompt::Show(3);
}

// The checks run in this order so that an empty list or an emptied front entry gives false;
// ShowRequestRewardBasedVideo relies on that before it uses entry 0.
bool GameAdvert::IsLookAD() const { return !reward_List.empty() && reward_List[0] && reward_List[0]->IsLoaded(); }

void GameAdvert::IsLookAD_True() {
    if (Game::instance) Game::instance->isLookingAD = true;
}

} // namespace game
