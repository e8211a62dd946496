// Everything the game remembers between runs, read and written straight through the settings store.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

/// Static operations over engine::SettingsStore::Current(); nothing is cached, so a write is what the
/// next read returns. Operations ending in _2 serve the festival mode, their twins the normal mode.
/// Damaged values never crash: a gold or jewel text that does not parse reads as the key's default, a
/// non-finite jewel balance as 0, a time stamp that does not parse as the 2011 default, a language
/// outside 0-6 as StaticData::defaultLang (each logged once per key).
class UserData {
public:
    UserData() = delete;

    /// The default of every "time_" key: long before any real moment, so every timer reads as expired.
    static constexpr const char* defaultTimeStamp = "2011-11-11-00:00:00";
    /// The default of every "today_" key.
    static constexpr const char* defaultDay_1 = "2017-1-1";
    /// The text of an empty award-box slot.
    static constexpr const char* emptyAwardBox = "-1/0";

    /// Where the current game mode comes from (Game installs its own `mode`); 1 (normal) until then.
    static void SetModeSource(std::function<int()> source);
    /// The current mode: 1 normal, StaticData::festivalID festival.
    static int CurrentMode();
    /// True while the festival mode is the current mode.
    static bool IsFestivalMode();

    // ---- currencies ----
    /// Normal-mode gold.
    static uint64_t GetGold();
    static void SetGold(uint64_t num);
    /// Adds num; a sum past the u64 range stays at its maximum.
    static void AddGold(uint64_t num);
    /// False and unchanged when the balance is smaller than num; spending the whole balance leaves 0.
    static bool SubGold(uint64_t num);
    /// Festival-mode gold ("Gold_2").
    static uint64_t GetGold_2();
    static void SetGold_2(uint64_t num);
    static void AddGold_2(uint64_t num);
    static bool SubGold_2(uint64_t num);
    /// The stored jewel text, shortest form that reads back ("150", "0.5"); "0" when damaged.
    static std::string GetJewel();
    /// The jewel balance as a number (never NaN or infinite).
    static double GetJewelValue();
    /// Stores the text of the number; a non-finite value is refused and stored as 0 (logged).
    static void SetJewel(double jewel);
    static void AddJewel(double jewel);
    /// False and unchanged when balance - jewel would be negative.
    static bool SubJewel(double jewel);

    // ---- levels, modes and first-run state ----
    /// The current mode's level.
    static int GetRecentLevel();
    /// Normal mode: submits "level" progress, then stores. Festival mode: reports the level, then stores.
    static void SetRecentLevel(int level);
    static bool IsRecentLevel(int level);
    /// The festival level whatever the mode.
    static int GetModeAndLevel();
    static bool IsAgainChallengeLevel();
    static void SetIsAgainChallengeLevel(int isAgain);
    static int GetFirstLoginGame();
    static int GetFirstLoginGame_2();
    /// Marks the current mode's first start-of-day sequence as done.
    static void SetFirstLoginGame();
    static int GetIsNewPlayer();
    static void SetIsNewPlayer(int isNew);
    static bool IsNewPlayer();
    static int GetFirstGame();
    static bool IsFirstGame();
    /// Raises "firstGame" by one.
    static void SetFirstGame();

    // ---- merge board ----
    /// Turret level in normal-board slot id, 0 = empty.
    static int GetTurretCompound_Item(int id);
    static void SetTurretCompound_Item(int id, int levelID);
    static int GetTurretCompound_Item_2(int id);
    static void SetTurretCompound_Item_2(int id, int levelID);
    /// Highest unlocked turret level of the normal mode (1 at the start).
    static int GetTurretCompoundLevel();
    static int GetTurretCompoundLevel_2();
    /// Reports the new level, then raises the highest level by exactly one.
    static void SetTurretCompoundLevel();
    static void SetTurretCompoundLevel_2();
    /// Turrets of that level bought in the normal mode.
    static int GetBuyLevelSum(int level);
    /// Submits "buyturret" and "turret" + level progress, then stores sum.
    static void SetBuyLevelSum(int level, int sum);
    static void AddBuyLevelSum(int level);
    /// Festival twins; they count no progress.
    static int GetBuyLevelSum_2(int level);
    static void SetBuyLevelSum_2(int level, int sum);
    static void AddBuyLevelSum_2(int level);

    // ---- upgrades (every setter submits "upgrade" progress) ----
    static int GetTurretAttackLevel();
    static void SetTurretAttackLevel(int level);
    static int GetTurretPriceLevel();
    static void SetTurretPriceLevel(int level);
    static int GetAttackCritRateLevel();
    static void SetAttackCritRateLevel(int level);
    static int GetAttackCritVarLevel();
    static void SetAttackCritVarLevel(int level);
    static int GetAwardLevel();
    static void SetAwardLevel(int level);

    // ---- boosts: seconds left; Add caps at the boost's maximum, Sub stops at 0 ----
    static float GetAutomaticMode();
    static void SetAutomaticMode(float time);
    static void AddAutomaticMode(float time);
    /// False and nothing written when no time is left; otherwise stores max(left - time, 0) and
    /// returns whether time is still left.
    static bool SubAutomaticMode(float time);
    static float GetSteedUpTime();
    static void SetSteedUpTime(float val);
    static void AddSteedUpTime(float val);
    static bool SubSteedUpTime(float val);
    static float GetDoubleGoldTime();
    static void SetDoubleGoldTime(float val);
    static void AddDoubleGoldTime(float val);
    static bool SubDoubleGoldTime(float val);
    static float GetDoubleHarmTime();
    static void SetDoubleHarmTime(float val);
    static void AddDoubleHarmTime(float val);
    static bool SubDoubleHarmTime(float val);

    // ---- daily state ----
    /// Date of the last daily reset ("" before the first).
    static std::string GetToday();
    /// True when the saved day differs from today's date text (also after the clock went back).
    static bool IsPassDay();
    /// Stores today's date when it differs.
    static void SetToday();
    static std::string GetToday_1(const std::string& name);
    static bool IsPassDay_1(const std::string& name);
    static void SetToday_1(const std::string& name);
    /// The named time stamp; the 2011 default when never written or damaged.
    static std::string GetTodayTime(const std::string& name);
    static bool IsPassDayTime(const std::string& name);
    /// Stores the current time stamp under the name.
    static void SetTodayTime(const std::string& name);
    static bool IsSign();
    static void SetIsSign(int isSign);
    static int GetSignIndex();
    /// Counts one claimed sign-in day and marks today as signed.
    static void AddSignIndex();
    static int GetContinuousLoginDays();
    /// Stores now as "ContinuousLogin", then the count.
    static void SetContinuousLoginDays(int days);
    /// Grows the count by one when the last change is less than two whole days ago, else restarts at 1.
    static void AddContinuousLoginDays();
    static int GetIsLotto();
    static void SetIsLotto(int isLotto);
    /// True while today's free spin is unused.
    static bool IsTunetableLotto();
    /// Advertisement spins left (default: the wheel table's maxDialNum).
    static int GetTunetableNum();
    static void UseTunetableNum();
    /// Refills the spins to the wheel table's maxDialNum.
    static void SetTunetableNum();
    /// Seconds online today.
    static float GetOnlineTime();
    static void SetOnlineTime(float time);
    static void ResetOnlineTime();
    static void SetDrawOnlineAward(int itemId, int awardId, int isDraw);
    static bool IsDrawOnlineAward(int itemId, int awardId);
    /// Clears both claims (plain and advertisement) of online-award row itemId.
    static void ResetOnlineAward(int itemId);
    static int GetShop_FreeBuy_Gold(int id);
    static void SetShop_FreeBuy_Gold(int id, int isBuy);
    /// Clears the flag of every free-gold offer index.
    static void RefreshShop_FreeBuy_Gold();
    static int GetShop_FreeBuy_Jewel(int id);
    static void SetShop_FreeBuy_Jewel(int id, int isBuy);
    static void RefreshShop_FreeBuy_Jewel();

    // ---- achievements and daily tasks ----
    static int GetAchiveProgress(int achiveid);
    static void SetAchiveProgress(int achiveid, int progress);
    static void AddAchiveProgress(int achiveid, int progress);
    static int GetAchiveIsDraw(int achiveid, int targetid);
    static void SetAchiveIsDraw(int achiveid, int targetid, int isDraw);
    static bool IsDrawAchive(int achiveid, int targetid);
    static int GetAchiveIsPrompt(int achiveid, int targetid);
    static void SetAchiveIsPrompt(int achiveid, int targetid, int isPrompt);
    static bool IsPromptAchive(int achiveid, int targetid);
    /// Progress 0 and every stage's drawn flag 0; notice flags stay.
    static void ResetTask(int taskid, const std::vector<std::string>& target);

    // ---- rewards and events ----
    /// Slot text "type/amount", "-1/0" when empty.
    static std::string GetAwardBox(int itemID);
    static void SetAwardBox(int itemID, const std::string& awardType, const std::string& awardNum);
    static void ResetAwardBox(int itemID);
    /// One award-box slot read back; type < 0 means empty.
    struct AwardBoxSlot {
        int type = -1;
        std::string num = "0";
        bool IsEmpty() const { return type < 0; }
    };
    /// The slot decoded; a damaged text reads as an empty slot (logged).
    static AwardBoxSlot GetAwardBoxSlot(int itemID);
    static void SetDrawFestival(int isDraw);
    static bool IsDrawFestival();
    static void SetDrawFestivalAward(int _id, int _isDraw);
    static bool IsDrawFestivalAward(int _id);

    // ---- settings and rating ----
    /// Language index 0-6; anything else reads as StaticData::defaultLang.
    static int GetLang();
    static void SetLang(int langid);
    /// Sound is on while "sound" is 0.
    static bool IsOpenSound();
    static void OpenSound();
    static void CloseSound();
    static bool IsOpenShake();
    static void OpenShake();
    static void CloseShake();
    /// True when the player is done with rating; otherwise uses up one occasion of the countdown and
    /// returns false exactly when that occasion may show the prompt.
    static bool IsRate();
    static void SetIsRate(int isRate);
    static int GetRateOdds();
    static void SetRateOdds(int odds);
    /// Draws a new countdown from [minRateOdds, maxRateOdds).
    static void RefreshRateOdds();
    /// Counts one occasion down; true (and a fresh countdown) when it reaches 0.
    static bool IsCanRate();

    // ---- rewarded-advertisement counters per placement name ----
    /// Counts one granted advertisement and reports the 3rd, 5th and 10th of the day once each.
    static void AddDayLookADSum(const std::string& name);
    static int GetDayLookADSum(const std::string& name);
    static void SetDayLookADSum(const std::string& name, int num);
    static int GetIsStatisticADSum(const std::string& name);
    static void SetIsStatisticADSum(const std::string& name, int isSta);
    static void AddIsStatisticADSum(const std::string& name);
    static bool IsStatisticADSum(const std::string& name);

    // ---- value texts (shared with the shell and the formats) ----
    /// The shortest decimal text that reads back to the same double ("150", "0.5").
    static std::string DoubleText(double v);
};

} // namespace game
