// The application shell: start-up, the table registry and its look-ups, the daily reset, texts and
// number formats, and the economy formulas.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"
#include "game/data/ConfigData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class TextNode;

class UI_Config : public engine::Behaviour {
public:
    // ---- tables: registry, derived lists, look-ups ----
    /// The fourteen tables, loaded once at start-up; records are shared and read-only afterwards.
    static LevelConfig levelConfig;
    static ButtleConfig buttleConfig;
    static TurretConfig turretConfig;
    static CompoundConfig compoundConfig;
    static CompoundLevelConfig compoundLevelConfig;
    static EnemyConfig enemyConfig;
    static ShopConfig shopConfig;
    static UpgradeConfig upgradeConfig;
    static TunetableConfig tunetableConfig;
    static FreeGiftConfig freeGiftConfig;
    static OnlineAwardConfig onlineAwardConfig;
    static AwardBoxConfig awardBoxConfig;
    static SignInConfig signInConfig;
    static AchieveConfig achieveConfig;
    /// Derived lists, in table order. Pointers stay valid until the tables are loaded again.
    static std::vector<const LevelData*> bossLevelDataList;  ///< levelType 1
    static std::vector<const LevelData*> levelDataList;      ///< other levels with level >= startRandomLevel
    static std::vector<const AchieveData*> achievesList;     ///< daily neither 1 nor 3
    static std::vector<const AchieveData*> taskList;         ///< daily 1
    static std::vector<const AchieveData*> festivalTaskList; ///< daily 3

    /// Loads the fourteen tables in start-up order and builds the derived lists. Throws engine::Error
    /// naming the file, record and field when a table is missing, malformed or of the wrong JSON types;
    /// the registry is then left empty, never half-filled.
    static void LoadTables();
    /// Empties every table and derived list.
    static void ClearTables();
    /// Appends levelType-1 records to bossLevelDataList, other records from startRandomLevel on to
    /// levelDataList.
    static void OnInit_BossLevelDataList();
    /// Rebuilds achievesList, taskList and festivalTaskList from achieveConfig.
    static void LoadAchievesList();

    /// Look-ups: the first record in table order whose key matches, or nullptr.
    static const LevelData* GetLevelData(int mode, int level);
    /// A record of bossLevelDataList drawn uniformly (engine::Random::Shared()); nullptr when empty.
    static const LevelData* GetBossLevelData();
    static const ButtleData* GetButtleData(int id);
    static const EnemyData* GetEnemyData(int id);
    static const CompoundData* GetCompoundData(int id);
    static const CompoundLevelData* GetCompoundLevelData(int level);
    static const TurretData* GetTurretData(int id);
    static const UpgradeData* GetUpgradeData(int id);
    static const SignInData* GetSignInData(int id);
    static const TunetableData* GetTunetableData(int id);
    static const TunetableData* GetAwardBoxData(int id);
    static const AchieveData* GetAchieveData(int id);

    // ---- shell: start-up, daily reset, online time, times ----
    /// The single instance, set when it is created; nullptr before that and after it is destroyed.
    static UI_Config* instance;
    /// The same instance, by the accessor other code expects.
    static UI_Config* Instance() { return instance; }
    /// Second camera under which panels place 3D turret previews (scene content; may be none).
    engine::Weak<engine::GameObject> OtherCamera;
    /// False until start-up has loaded everything.
    bool isloadeddone = false;
    /// Seconds of play not yet added to the saved online time.
    float time = 0;

    /// Start-up: process settings, tables, language; raises isloadeddone.
    void Awake() override;
    /// First frame: the daily reset.
    void Start() override;
    /// Adds play time to the saved online time once a whole second has gathered.
    void FixedUpdate() override;
    /// On resume: runs the four boosts down by the time away (never below 0), then the daily reset.
    void OnApplicationPause(bool paused) override;
    /// Clears instance, textnodes and the interface's text lookup.
    void OnDestroy() override;

    /// The instance's loaded flag (false without an instance).
    static bool IsLoadedDone();
    /// Today's local date, "yyyy-MM-dd".
    static std::string GetToday();
    /// The local moment now, "yyyy-MM-dd-HH:mm:ss".
    static std::string GetTodayTime();
    /// The moment as a stamp "yyyy-MM-dd-HH:mm:ss".
    static std::string FormatTimeStamp(const engine::DateTime& t);
    /// Reads a stamp of exactly that pattern (valid calendar fields); false otherwise.
    static bool ParseTimeStamp(const std::string& text, engine::DateTime& out);
    /// Whole seconds from the stamp to now (negative when it lies ahead), kept within the int range.
    /// A stamp that does not parse counts as "2011-11-11-00:00:00".
    static int GetTimeDifference(const std::string& _time);
    /// Whole days from the stamp to now, truncated toward zero.
    static int GetTimeDifference_Days(const std::string& _time);
    /// The packaged image at path; throws engine::Error naming a missing path.
    static engine::Sprite LoadSprite(const std::string& path);
    /// The template object at path; throws engine::Error naming an unknown path.
    static const engine::Template& LoadObj(const std::string& path);
    /// Mutes all sound and freezes engine time (a full-screen advertisement opened).
    static void IsPauseSound_True();
    /// Sound back on if the sound setting is on; engine time runs again.
    static void IsPauseSound_False();
    /// Online time 0 and both claims of every online award cleared.
    static void OnReset_OnlineAward();
    /// Every daily task's progress and drawn flags cleared.
    static void OnReset_Task();
    /// Counts `count` of progress event `kind`: SubMitTask, then SubMitAchive.
    static void SubMit(const std::string& kind, int count);
    /// Adds num to the progress of the first daily task whose type is tasktype (exact); none: nothing.
    static void SubMitTask(const std::string& tasktype, int num);
    /// The same on the achievements.
    static void SubMitAchive(const std::string& achivetype, int num);
    /// A daily task or an achievement waits to be drawn.
    static bool IsDrawAchieve();
    /// Some daily task (daily not 2) has a reached target whose reward is not drawn.
    static bool IsDrawAchieve_Task();
    /// Some achievement (daily not 2) has a reached target whose reward is not drawn.
    static bool IsDrawAchieve_Achieve();
    /// Sets the notice flag of the first reached, unnoticed target with a non-zero reward kind; returns
    /// that target's index, or -1 when there is none.
    static int IsPromptAchive(const AchieveData& data);
    /// Told of every record SubMit added progress to (the completion notice listens); may be empty.
    static std::function<void(const AchieveData&)> onProgress;
    /// The daily reset: runs only when the saved day differs from today (idempotent within a day).
    static void FreshData();
    /// Settles an absence: the seconds since the "OffLine" stamp (0 if the clock went back) come off
    /// every boost, then the daily reset runs.
    static void OnResume();

    // ---- texts and number formats ----
    /// Languages; the value is the saved "lang" and the name is the asset "Language/" + name.
    enum class Lang { Chinese = 0, English, TraditionalChinese, Spain, Portugal, Russian, Japanese };
    /// Number of languages (values 0 to LangCount - 1).
    static constexpr int LangCount = 7;
    /// The member name ("English"); empty outside 0-6.
    static std::string GetLangName(int lang);
    /// "Language/" + the member name.
    static std::string GetLangPath(int lang);
    /// The current language's texts by key. Loading another language overwrites, never clears.
    std::unordered_map<std::string, std::string> langtxt;
    /// Text elements under this object that fill themselves by name, collected at start-up.
    static std::vector<TextNode*> textnodes;

    /// Saves the language, loads its text and refreshes every entry of textnodes.
    static void SetLang(int _lang);
    /// Loads the saved language's text into langtxt; a missing asset falls back to English, then to
    /// nothing (both logged).
    static void LoadLang();
    /// Fills dic from key=value lines: LF only, key before the first '=', nothing trimmed, later lines
    /// replace earlier ones, lines without '=' skipped.
    static void ParseLang(const std::string& text, std::unordered_map<std::string, std::string>& dic);
    /// The text for key; empty when absent.
    static std::string GetTxt(const std::string& key);
    /// GetTxt(name) with every '-' made a line break: what a text element named `name` shows.
    static std::string GetNodeText(const std::string& name);
    /// GetNodeText(name) with every "%n" replaced by data (plain substring replacement).
    static std::string GetText(const std::string& name, const std::string& data);
    /// Fills the element with GetText(its object name, data).
    static void GetText(engine::Text& _text, const std::string& data);
    /// Every occurrence of `from` replaced by `to`, left to right; the text is never a format string.
    static std::string Replace(std::string text, const std::string& from, const std::string& to);
    /// At least two digits: 1 -> "01", 123 -> "123".
    static std::string GetLevelText(int _level);
    /// Joins the number and unit of a duration and its parts: a line never breaks inside a duration.
    static constexpr const char* kNoBreakSpace = "\u00A0";
    /// The duration text of every card: days, hours, minutes and seconds with unit words, joined by
    /// no-break spaces, nothing before or after ("2 m 30 s"); zero parts left out, so 0 gives "".
    static std::string OnTimeText(int _time);
    /// The single-unit forms below keep one unit whatever the size; cards show OnTimeText.
    /// Seconds with the second word; "" when negative.
    static std::string OnTimeText_1(int _time);
    /// Whole minutes with the minute word; "" when they are negative.
    static std::string OnTimeText_2(int _time);
    /// Whole hours with the hour word; "" when negative.
    static std::string OnTimeText_3(int _time);
    /// Whole days with the day word; "" when negative.
    static std::string OnTimeText_4(int _time);
    /// Whole seconds, two digits at least ("05").
    static std::string GetTimeText_Second(float _time);
    /// "mm:ss"; minutes are not limited to two digits (6000 s -> "100:00").
    static std::string GetTimeText_Minute(float _time);
    /// "hh:mm:ss" (3725 s -> "01:02:05").
    static std::string GetTimeText_Hour(float _time);
    /// Short form of a big number: 1200 -> "1.2K", 12345678 -> "12.34M", 1e15 -> "1E+15"; below 1000
    /// the whole part. Decimals are cut, not rounded. Non-finite numbers give "0".
    static std::string OnNumConversions(double _num, int _decimal);
    /// The same after reading _num as a number (a text that does not parse counts as 0, logged).
    static std::string OnNumConversions(const std::string& _num, int _decimal);
    /// The same on exact u64 digits.
    static std::string OnNumConversions(uint64_t _num, int _decimal);

    // ---- economy formulas ----
    /// The key of the first entry (in order) whose cumulative weight exceeds num; -1 when none does.
    static int GetDicKey(int num, const std::vector<std::pair<int, int>>& _equipDic);
    /// Price of the next turret of a level after _buyNum bought: +5 % * n^2, -0.8 % per price level.
    static uint64_t GetBuyPrice(uint64_t _basicPrice, uint64_t _buyNum);
    /// The offline-gold unit of the current level (the unit of most gold rewards); saturates, never
    /// wraps.
    static uint64_t GetOfflineGold();
    /// Gold price of an upgrade at _level from its record's base price and coefficients.
    static uint64_t GetUpgradePrice(double _basicPrice, int _level, int _val_1, int _val_2, int _val_3,
                                    int _val_4, int _val_5);
    /// Health of an enemy of base health _blood at the current level.
    static uint64_t GetEnemyBlood(uint64_t _blood);
    /// Gold of one drop of an enemy with health _blood at the current level.
    static uint64_t GetEnemyGold(uint64_t _blood);
    /// Gold of a wheel prize of base amount _basicPrice at the current level.
    static double GetTunetableGoldNum(double _basicPrice);
    /// Attack of a festival turret (above the table's levels) before the attack upgrade.
    static float GetFestivalTurretAttack(float _baseAttack);
    /// Level that a free upgrade of a turret of level _buylevel gives.
    static int GetFreeUpdateGiftLevel(int _buylevel);
};

} // namespace game
