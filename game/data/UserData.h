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
    /// True while the festival mode is the current mode: the one answer every part of the game asks.
    static bool IsFestivalMode();

    // ---- currencies ----
    /// Normal-mode gold.
    static uint64_t GetGold();
    /// Stores the balance as decimal text.
    static void SetGold(uint64_t num);
    /// Adds num; a sum past the u64 range stays at its maximum.
    static void AddGold(uint64_t num);
    /// False and unchanged when the balance is smaller than num; spending the whole balance leaves 0.
    static bool SubGold(uint64_t num);
    /// Festival-mode gold ("Gold_2").
    static uint64_t GetGold_2();
    /// Stores the festival balance.
    static void SetGold_2(uint64_t num);
    /// Adds to the festival balance, saturating.
    static void AddGold_2(uint64_t num);
    /// Spends festival gold; false and unchanged when short.
    static bool SubGold_2(uint64_t num);
    /// The stored jewel text, shortest form that reads back ("150", "0.5"); "0" when damaged.
    static std::string GetJewel();
    /// The jewel balance as a number (never NaN or infinite).
    static double GetJewelValue();
    /// Stores the text of the number; a non-finite value is refused and stored as 0 (logged).
    static void SetJewel(double jewel);
    /// Adds jewels; a non-finite result leaves the balance (logged).
    static void AddJewel(double jewel);
    /// False and unchanged when balance - jewel would be negative.
    static bool SubJewel(double jewel);

    // ---- levels, modes and first-run state ----
    /// The current mode's level.
    static int GetRecentLevel();
    /// Normal mode: submits "level" progress, then stores. Festival mode: reports the level, then stores.
    static void SetRecentLevel(int level);
    /// True when level is the current mode's level.
    static bool IsRecentLevel(int level);
    /// The festival level whatever the mode.
    static int GetModeAndLevel();
    /// True after a lost boss level stepped the level back.
    static bool IsAgainChallengeLevel();
    /// 1 marks the step back, 0 clears it.
    static void SetIsAgainChallengeLevel(int isAgain);
    /// 1 once the normal mode ran its first start-of-day sequence.
    static int GetFirstLoginGame();
    /// The same mark of the festival mode.
    static int GetFirstLoginGame_2();
    /// Marks the current mode's first start-of-day sequence as done.
    static void SetFirstLoginGame();
    /// 1 from the first start, 99999 once the second-day report went out.
    static int GetIsNewPlayer();
    /// Stores the new-player marker.
    static void SetIsNewPlayer(int isNew);
    /// True while the marker is 1.
    static bool IsNewPlayer();
    /// Daily resets plus first board set-ups so far.
    static int GetFirstGame();
    /// True during the first game after installation ("firstGame" is 1).
    static bool IsFirstGame();
    /// Raises "firstGame" by one.
    static void SetFirstGame();
    /// True once the new-player hint `step` (1 to the front, 2 buy, 3 merge) was done ("Guide_" + step).
    static bool IsGuideDone(int step);
    /// Ends that hint for good.
    static void SetGuideDone(int step);

    // ---- merge board ----
    /// Turret level in normal-board slot id, 0 = empty.
    static int GetTurretCompound_Item(int id);
    /// Stores the turret level of normal-board slot id (0 empties it).
    static void SetTurretCompound_Item(int id, int levelID);
    /// Turret level in festival-board slot id.
    static int GetTurretCompound_Item_2(int id);
    /// Stores the turret level of festival-board slot id.
    static void SetTurretCompound_Item_2(int id, int levelID);
    /// Highest unlocked turret level of the normal mode (1 at the start).
    static int GetTurretCompoundLevel();
    /// Highest unlocked turret level of the festival mode.
    static int GetTurretCompoundLevel_2();
    /// Reports the new level, then raises the highest level by exactly one.
    static void SetTurretCompoundLevel();
    /// The same for the festival mode.
    static void SetTurretCompoundLevel_2();
    /// Turrets of that level bought in the normal mode.
    static int GetBuyLevelSum(int level);
    /// Submits "buyturret" and "turret" + level progress, then stores sum.
    static void SetBuyLevelSum(int level, int sum);
    /// SetBuyLevelSum(level, current + 1).
    static void AddBuyLevelSum(int level);
    /// Festival twins; they count no progress.
    static int GetBuyLevelSum_2(int level);
    /// Stores the festival count of that level.
    static void SetBuyLevelSum_2(int level, int sum);
    /// Raises the festival count of that level by one.
    static void AddBuyLevelSum_2(int level);

    // ---- upgrades (every setter submits "upgrade" progress) ----
    /// Turret-attack upgrade level (1 when never bought).
    static int GetTurretAttackLevel();
    /// Submits "upgrade", then stores.
    static void SetTurretAttackLevel(int level);
    /// Turret-price upgrade level.
    static int GetTurretPriceLevel();
    /// Submits "upgrade", then stores.
    static void SetTurretPriceLevel(int level);
    /// Critical-rate upgrade level.
    static int GetAttackCritRateLevel();
    /// Submits "upgrade", then stores.
    static void SetAttackCritRateLevel(int level);
    /// Critical-strength upgrade level.
    static int GetAttackCritVarLevel();
    /// Submits "upgrade", then stores.
    static void SetAttackCritVarLevel(int level);
    /// Reward upgrade level.
    static int GetAwardLevel();
    /// Submits "upgrade", then stores.
    static void SetAwardLevel(int level);

    // ---- boosts: seconds left; Add caps at the boost's maximum, Sub stops at 0 ----
    /// Seconds of automatic merging left (0 when damaged).
    static float GetAutomaticMode();
    /// Stores the seconds unchanged.
    static void SetAutomaticMode(float time);
    /// Adds seconds up to StaticData::autoModeMaxTime.
    static void AddAutomaticMode(float time);
    /// False and nothing written when no time is left; otherwise stores max(left - time, 0) and
    /// returns whether time is still left.
    static bool SubAutomaticMode(float time);
    /// Seconds of double speed left.
    static float GetSteedUpTime();
    /// Stores the seconds unchanged.
    static void SetSteedUpTime(float val);
    /// Adds seconds up to StaticData::steedUpMaxTime.
    static void AddSteedUpTime(float val);
    /// As SubAutomaticMode.
    static bool SubSteedUpTime(float val);
    /// Seconds of double gold left.
    static float GetDoubleGoldTime();
    /// Stores the seconds unchanged.
    static void SetDoubleGoldTime(float val);
    /// Adds seconds up to StaticData::doubleGoldMaxTime.
    static void AddDoubleGoldTime(float val);
    /// As SubAutomaticMode.
    static bool SubDoubleGoldTime(float val);
    /// Seconds of double damage left.
    static float GetDoubleHarmTime();
    /// Stores the seconds unchanged.
    static void SetDoubleHarmTime(float val);
    /// Adds seconds up to StaticData::doubleHarmMaxTime.
    static void AddDoubleHarmTime(float val);
    /// As SubAutomaticMode.
    static bool SubDoubleHarmTime(float val);

    // ---- daily state ----
    /// Date of the last daily reset ("" before the first).
    static std::string GetToday();
    /// True when the saved day differs from today's date text (also after the clock went back).
    static bool IsPassDay();
    /// Stores today's date when it differs.
    static void SetToday();
    /// The named date ("today_" + name; "2017-1-1" when never written).
    static std::string GetToday_1(const std::string& name);
    /// True when the named date differs from today.
    static bool IsPassDay_1(const std::string& name);
    /// Stores today under the name when it differs.
    static void SetToday_1(const std::string& name);
    /// The named time stamp; the 2011 default when never written or damaged.
    static std::string GetTodayTime(const std::string& name);
    /// True unless the named stamp is of this very second.
    static bool IsPassDayTime(const std::string& name);
    /// Stores the current time stamp under the name.
    static void SetTodayTime(const std::string& name);
    /// Today's sign-in reward has been claimed.
    static bool IsSign();
    /// Stores the signed-in flag (the daily reset clears it).
    static void SetIsSign(int isSign);
    /// Sign-in rewards claimed so far: the next calendar day's index.
    static int GetSignIndex();
    /// Counts one claimed sign-in day and marks today as signed.
    static void AddSignIndex();
    /// Consecutive days the game was opened (1 on a fresh store).
    static int GetContinuousLoginDays();
    /// Stores now as "ContinuousLogin", then the count.
    static void SetContinuousLoginDays(int days);
    /// Grows the count by one when the last change is less than two whole days ago, else restarts at 1.
    static void AddContinuousLoginDays();
    /// 1 once today's free wheel spin is used.
    static int GetIsLotto();
    /// Stores the free-spin flag (the daily reset clears it).
    static void SetIsLotto(int isLotto);
    /// True while today's free spin is unused.
    static bool IsTunetableLotto();
    /// Advertisement spins left (default: the wheel table's maxDialNum).
    static int GetTunetableNum();
    /// Spends one advertisement spin.
    static void UseTunetableNum();
    /// Refills the spins to the wheel table's maxDialNum.
    static void SetTunetableNum();
    /// A wheel prize drawn when its spin started, kept until the spin presents it ("" when none): the
    /// prize's kind and amount text, so that a spin cut short by a quit still pays on the next start.
    static bool GetTunetablePending(int& type, std::string& num);
    /// Stores the pending prize.
    static void SetTunetablePending(int type, const std::string& num);
    /// No prize pending.
    static void ClearTunetablePending();
    /// Seconds online today.
    static float GetOnlineTime();
    /// Stores the seconds online today.
    static void SetOnlineTime(float time);
    /// Online time back to 0.
    static void ResetOnlineTime();
    /// Claim flag of award awardId (0 plain, 1 advertisement) of row itemId.
    static void SetDrawOnlineAward(int itemId, int awardId, int isDraw);
    /// True when that award was claimed today.
    static bool IsDrawOnlineAward(int itemId, int awardId);
    /// Clears both claims (plain and advertisement) of online-award row itemId.
    static void ResetOnlineAward(int itemId);
    /// 1 when free-gold offer id was taken today.
    static int GetShop_FreeBuy_Gold(int id);
    /// Stores the taken flag of free-gold offer id.
    static void SetShop_FreeBuy_Gold(int id, int isBuy);
    /// Clears the flag of every free-gold offer index.
    static void RefreshShop_FreeBuy_Gold();
    /// 1 when free-jewel offer id was taken today.
    static int GetShop_FreeBuy_Jewel(int id);
    /// Stores the taken flag of free-jewel offer id.
    static void SetShop_FreeBuy_Jewel(int id, int isBuy);
    /// Clears the flag of every free-jewel offer index.
    static void RefreshShop_FreeBuy_Jewel();

    // ---- achievements and daily tasks ----
    /// Progress count of achievement or task achiveid.
    static int GetAchiveProgress(int achiveid);
    /// Stores the progress count.
    static void SetAchiveProgress(int achiveid, int progress);
    /// Adds to the progress count.
    static void AddAchiveProgress(int achiveid, int progress);
    /// 1 when the reward of stage targetid was drawn.
    static int GetAchiveIsDraw(int achiveid, int targetid);
    /// Stores the drawn flag of a stage.
    static void SetAchiveIsDraw(int achiveid, int targetid, int isDraw);
    /// True when the stage's reward was drawn.
    static bool IsDrawAchive(int achiveid, int targetid);
    /// 1 when the stage's completion notice was shown.
    static int GetAchiveIsPrompt(int achiveid, int targetid);
    /// Stores the notice flag of a stage.
    static void SetAchiveIsPrompt(int achiveid, int targetid, int isPrompt);
    /// True when the stage's notice was shown.
    static bool IsPromptAchive(int achiveid, int targetid);
    /// Progress 0 and every stage's drawn flag 0; notice flags stay.
    static void ResetTask(int taskid, const std::vector<std::string>& target);

    // ---- rewards and events ----
    /// Slot text "type/amount", "-1/0" when empty.
    static std::string GetAwardBox(int itemID);
    /// Stores awardType + "/" + awardNum in slot itemID (0-8).
    static void SetAwardBox(int itemID, const std::string& awardType, const std::string& awardNum);
    /// Empties the slot ("-1/0").
    static void ResetAwardBox(int itemID);
    /// One award-box slot read back; type < 0 means empty.
    struct AwardBoxSlot {
        /// Reward kind, -1 for an empty slot.
        int type = -1;
        /// Reward amount text.
        std::string num = "0";
        /// True for an empty slot.
        bool IsEmpty() const { return type < 0; }
    };
    /// The slot decoded; a damaged text reads as an empty slot (logged).
    static AwardBoxSlot GetAwardBoxSlot(int itemID);
    /// Stores whether the festival's grand award was drawn.
    static void SetDrawFestival(int isDraw);
    /// True once the festival's grand award was drawn.
    static bool IsDrawFestival();
    /// Stores whether festival task _id's reward was drawn.
    static void SetDrawFestivalAward(int _id, int _isDraw);
    /// True once festival task _id's reward was drawn.
    static bool IsDrawFestivalAward(int _id);

    // ---- settings and rating ----
    /// Language index 0-6; anything else reads as StaticData::defaultLang.
    static int GetLang();
    /// Stores the language index.
    static void SetLang(int langid);
    /// Sound is on while "sound" is 0.
    static bool IsOpenSound();
    /// Sound on ("sound" = 0).
    static void OpenSound();
    /// Sound off ("sound" = 1).
    static void CloseSound();
    /// Vibration is on while "Shake" is 0.
    static bool IsOpenShake();
    /// Vibration on.
    static void OpenShake();
    /// Vibration off.
    static void CloseShake();
    /// True when the player is done with rating; otherwise uses up one occasion of the countdown and
    /// returns false exactly when that occasion may show the prompt.
    static bool IsRate();
    /// 1 when the player is done with the rating prompt for good.
    static void SetIsRate(int isRate);
    /// True once the player is done with the rating prompt ("IsRate" is 1); spends no occasion.
    static bool IsRated();
    /// Occasions left before the rating prompt may show (3 at first).
    static int GetRateOdds();
    /// Stores the countdown.
    static void SetRateOdds(int odds);
    /// Draws a new countdown from [minRateOdds, maxRateOdds).
    static void RefreshRateOdds();
    /// Counts one occasion down; true (and a fresh countdown) when it reaches 0.
    static bool IsCanRate();

    // ---- rewarded-advertisement counters per placement name ----
    /// Counts one granted advertisement and reports the 3rd, 5th and 10th of the day once each.
    static void AddDayLookADSum(const std::string& name);
    /// Advertisements of that placement granted today.
    static int GetDayLookADSum(const std::string& name);
    /// Stores today's count of that placement.
    static void SetDayLookADSum(const std::string& name, int num);
    /// Milestones of that placement reported today (0-3).
    static int GetIsStatisticADSum(const std::string& name);
    /// Stores the reported-milestones count.
    static void SetIsStatisticADSum(const std::string& name, int isSta);
    /// Raises the reported-milestones count by one.
    static void AddIsStatisticADSum(const std::string& name);
    /// True when a milestone of that placement was reported today.
    static bool IsStatisticADSum(const std::string& name);

    // ---- value texts (shared with the shell and the formats) ----
    /// The shortest decimal text that reads back to the same double ("150", "0.5").
    static std::string DoubleText(double v);
};

} // namespace game
