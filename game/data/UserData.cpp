/*
 * Keeps the player's progress as key/value entries in the current settings store and turns raw
 * entries into usable values. Getters read the store on each call and supply a default for a
 * missing key; for balances, levels and timers they also replace or clamp damaged values, warning
 * once per key. Setters mostly write what they are given, so limits are applied on reading or in
 * the Add and Sub helpers. Festival progress lives under separate keys, chosen by the caller or,
 * for the recent level, by the current mode. Some setters also notify tasks or statistics, so they
 * should run once per real event.
 */
#include "game/data/UserData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameTools.h"
#include "game/data/SafeMath.h"
#include "game/data/StaticData.h"
#include "game/data/StatisticHooks.h"
#include "game/data/UI_Config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>

namespace game {
namespace {

// Asks for the current store on each call instead of keeping a reference, so a store that has been
// swapped is picked up at once.
engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

// A function-local static is built on first use, so setting or reading the source does not depend
// on the initialisation order of other files.
std::function<int()>& ModeSource() {
    static std::function<int()> source;
    return source;
}

std::string N(int v) { return std::to_string(v); }
// The progress key of an achievement or task ("achive_<id>"): every kill adds to two of them, so each
// key is made once (the ids are the tables' few).
const std::string& AchiveKey(int id) {
    // References to elements of an unordered_map survive rehashing, so a returned key stays valid
    // while further ids are added.
    static std::unordered_map<int, std::string> made;
    auto [it, fresh] = made.try_emplace(id);
    if (fresh) it->second = "achive_" + N(id);
    return it->second;
}
// The festival mode's key suffix ("2").
const std::string& F() {
    static const std::string f = std::to_string(StaticData::festivalID);
    return f;
}

// A damaged value is reported once per key, not on every frame that reads it.
void WarnOnce(const std::string& key, const std::string& text, const char* what) {
    // Shared by all callers for the life of the process: a key that is repaired and damaged again
    // is not reported a second time.
    static std::set<std::string> warned;
    if (warned.insert(key).second)
        engine::Log::Warn("save data: \"", key, "\" holds \"", text, "\", not ", what, "; using its default");
}

// Saved ints come from a file anyone can edit. Levels are read back inside the range the game can reach,
// so that a level of -3 plays (and then advances from) level 1 and no formula sees INT_MIN.
constexpr int kMaxSavedLevel = 1000000;
constexpr int kMaxUpgradeLevel = 1000; ///< when no upgrade table is loaded
constexpr int kMaxTurretLevel = 1000;  ///< when no merge chain is loaded
// Upper bound on the saved purchase counts when they are read back.
constexpr int kMaxBoughtCount = 1000000;

// Returns the saved value forced into lo..hi without writing it back: with hi 1000 a stored 5000
// reads as 1000 but stays 5000 in the store. It keeps its own list of warned keys, apart from
// WarnOnce.
int ClampedInt(const std::string& key, int def, int lo, int hi) {
    const int v = Store().GetInt(key, def);
    if (v >= lo && v <= hi) return v;
    const int clamped = std::clamp(v, lo, hi);
    static std::set<std::string> warned;
    if (warned.insert(key).second)
        engine::Log::Warn("save data: \"", key, "\" holds ", v, ", outside ", lo, "..", hi, "; it reads as ", clamped);
    return clamped;
}

// maxLevel is below 1 while the merge table is not loaded; the constant then takes over so that
// the clamp range does not turn upside down.
int TopTurretLevel() {
    const int top = UI_Config::compoundLevelConfig.maxLevel;
    return top >= 1 ? top : kMaxTurretLevel;
}

// Accepts only a text that is a number from end to end. "12x" stops early, "-5" is refused because
// the target is unsigned, and a value beyond 64 bits reports an error.
bool ParseU64(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// Also accepts "inf" and "nan", which from_chars parses without an error, so callers need their
// own isfinite test.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// Gold is stored as text, which holds the full uint64 range. A missing key gives def silently; a
// damaged one gives def with a warning.
uint64_t ReadGold(const std::string& key, uint64_t def) {
    const std::string text = Store().GetString(key, std::to_string(def));
    uint64_t v = 0;
    if (ParseU64(text, v)) return v;
    WarnOnce(key, text, "a whole number of gold");
    return def;
}

void WriteGold(const std::string& key, uint64_t v) { Store().SetString(key, std::to_string(v)); }

// Compares before subtracting because the balance is unsigned: 5 - 8 would wrap to a huge number.
// Spending the exact balance is allowed and leaves 0; a refusal writes nothing.
bool SubGoldAt(const std::string& key, uint64_t def, uint64_t num) {
    const uint64_t balance = ReadGold(key, def);
    if (balance < num) return false;
    WriteGold(key, balance - num);
    return true;
}

const std::string kJewel = "jewel";

// The two kinds of damage end differently: a text that does not parse gives the starting jewels,
// while one that parses to infinity or NaN gives 0.
double ReadJewel() {
    const std::string def = UserData::DoubleText(static_cast<double>(StaticData::startJewel));
    const std::string text = Store().GetString(kJewel, def);
    double v = 0;
    if (!ParseDouble(text, v)) {
        WarnOnce(kJewel, text, "a number of jewels");
        return static_cast<double>(StaticData::startJewel);
    }
    if (!std::isfinite(v)) {
        WarnOnce(kJewel, text, "a finite number of jewels");
        return 0;
    }
    return v;
}

// Seconds that a damaged store holds as infinity would keep a boost running for ever.
float ReadSeconds(const char* key) {
    const float v = Store().GetFloat(key, 0.0f);
    if (std::isfinite(v)) return v;
    WarnOnce(key, std::to_string(v), "a finite number of seconds");
    return 0.0f;
}

// Boosts: Add caps, Sub stops at 0 and leaves an exhausted boost untouched.
void AddBoost(const char* key, float amount, int cap) {
    const float left = ReadSeconds(key);
    // The cap limits the total, not the amount added: with a cap of 100, 90 left plus 30 stores
    // 100.
    Store().SetFloat(key, std::min(left + amount, static_cast<float>(cap)));
}

// Returns whether time is left afterwards. The call that uses up the rest gives false, as do later
// calls: 0.5 left minus 0.6 stores 0 and returns false.
bool SubBoost(const char* key, float amount) {
    const float left = ReadSeconds(key);
    // Leaving here without a write keeps an idle boost from touching the store on each tick.
    if (!(left > 0)) return false;
    const float rest = left - amount;
    const float stored = rest > 0 ? rest : 0.0f;
    Store().SetFloat(key, stored);
    return stored > 0;
}

// The upgrade's own maxLevel bounds it when the table is loaded.
// Read on every hit: the keys are built once (most are too long for a string's own buffer).
const std::string kTurretAttackKey = "TurretAttackLevel";
const std::string kTurretPriceKey = "TurretPriceLevel";
const std::string kAttackCritRateKey = "AttackCritRateLevel";
const std::string kAttackCritVarKey = "AttackCritVarLevel";
const std::string kAwardKey = "AwardLevel";

// The key names the saved level and id the row of the upgrade table that bounds it; the two must
// belong to the same upgrade. A missing row or a maxLevel below 1 falls back to the general limit.
int GetUpgrade(const std::string& key, int id) {
    const UpgradeData* d = UI_Config::GetUpgradeData(id);
    return ClampedInt(key, 1, 1, d && d->maxLevel >= 1 ? d->maxLevel : kMaxUpgradeLevel);
}
// Submits one "upgrade" on each call, whatever the level, so use it for real purchases only. The
// level is stored unchecked and bounded when GetUpgrade reads it.
void SetUpgrade(const std::string& key, int level) {
    UI_Config::SubMit("upgrade", 1);
    Store().SetInt(key, level);
}

} // namespace

// ---- modes ----

void UserData::SetModeSource(std::function<int()> source) { ModeSource() = std::move(source); }
// Asks the installed source each time, so a mode change takes effect at once. Without a source the
// mode is 1.
int UserData::CurrentMode() { return ModeSource() ? ModeSource()() : 1; }
bool UserData::IsFestivalMode() { return CurrentMode() == StaticData::festivalID; }

std::string UserData::DoubleText(double v) {
    // Shortest round-trip form: 150 -> "150", 0.5 -> "0.5", 1e21 -> "1e+21".
    char buf[64];
    // The shortest form of a double takes at most 24 characters, so 64 leave room to spare.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

// ---- currencies ----

namespace {
// Every arriving coin reads and writes the balance: the keys are made once.
const std::string& GoldKey() {
    static const std::string key = "Gold";
    return key;
}
const std::string& ModeGoldKey() {
    // Built on first use with the festival suffix, giving "Gold_2" for festival 2, and kept from
    // then on.
    static const std::string key = "Gold_" + F();
    return key;
}
} // namespace

uint64_t UserData::GetGold() { return ReadGold(GoldKey(), StaticData::startGold); }
void UserData::SetGold(uint64_t num) { WriteGold(GoldKey(), num); }
// The saturating add makes a full balance stop at the top instead of wrapping round to a small
// one.
void UserData::AddGold(uint64_t num) { WriteGold(GoldKey(), SafeMath::SatAdd(GetGold(), num)); }
// Passes the same starting amount as GetGold, so a player with no saved balance yet can spend the
// starting gold.
bool UserData::SubGold(uint64_t num) { return SubGoldAt(GoldKey(), StaticData::startGold, num); }

// The _2 functions work on the festival balance whatever the current mode is; the caller picks the
// right set.
uint64_t UserData::GetGold_2() { return ReadGold(ModeGoldKey(), StaticData::startGold_2); }
void UserData::SetGold_2(uint64_t num) { WriteGold(ModeGoldKey(), num); }
void UserData::AddGold_2(uint64_t num) { WriteGold(ModeGoldKey(), SafeMath::SatAdd(GetGold_2(), num)); }
bool UserData::SubGold_2(uint64_t num) { return SubGoldAt(ModeGoldKey(), StaticData::startGold_2, num); }

// Text form of the balance; GetJewelValue gives the same amount as a number for calculations.
std::string UserData::GetJewel() { return DoubleText(ReadJewel()); }
double UserData::GetJewelValue() { return ReadJewel(); }

// A non-finite balance is replaced by 0 before it is stored, so that ReadJewel does not meet it on
// the next read.
void UserData::SetJewel(double jewel) {
    if (!std::isfinite(jewel)) {
        engine::Log::Warn("save data: refused a non-finite jewel balance; storing 0");
        jewel = 0;
    }
    Store().SetString(kJewel, DoubleText(jewel));
}
// Unlike SetJewel, a sum that is not finite leaves the old balance alone: a bad reward must not
// wipe what the player has.
void UserData::AddJewel(double jewel) {
    const double sum = ReadJewel() + jewel;
    if (!std::isfinite(sum)) {
        engine::Log::Warn("save data: refused adding ", jewel, " jewels; the balance stays");
        return;
    }
    SetJewel(sum);
}
bool UserData::SubJewel(double jewel) {
    const double rest = ReadJewel() - jewel;
    // Written as a negated >= because each comparison with NaN is false; "rest < 0" would let a
    // NaN through to SetJewel. Spending the exact balance leaves 0 and succeeds.
    if (!(rest >= 0)) return false; // also refuses a NaN amount
    SetJewel(rest);
    return true;
}

// ---- levels, modes and first-run state ----

namespace {
// Read for every spawn's health and every kill's gold: the keys are made once.
const std::string& RecentLevelKey() {
    static const std::string key = "recentlevel";
    return key;
}
const std::string& ModeLevelKey() {
    static const std::string key = "recentlevel_" + F();
    return key;
}
} // namespace

// The current mode decides which of two separate levels is read, so the same call can give
// different results before and after a mode switch.
int UserData::GetRecentLevel() {
    return IsFestivalMode() ? GetModeAndLevel() : ClampedInt(RecentLevelKey(), StaticData::startLevel, 1, kMaxSavedLevel);
}
// Writes the level of the current mode and reports it: festival wins go to the statistics, normal
// ones submit one "level". Switch the mode before the call, not after, or the other level is
// overwritten.
void UserData::SetRecentLevel(int level) {
    if (IsFestivalMode()) {
        StatisticHooks::OnStatistic_FestivalLevelWin(N(level));
        Store().SetInt(ModeLevelKey(), level);
    } else {
        UI_Config::SubMit("level", 1);
        Store().SetInt(RecentLevelKey(), level);
    }
}
bool UserData::IsRecentLevel(int level) { return level == GetRecentLevel(); }
// Reads the festival level without looking at the current mode, which lets GetRecentLevel use it
// as its festival branch.
int UserData::GetModeAndLevel() { return ClampedInt(ModeLevelKey(), StaticData::startLevel, 1, kMaxSavedLevel); }
bool UserData::IsAgainChallengeLevel() { return Store().GetInt("IsAgainChallengeLevel", 0) == 1; }
void UserData::SetIsAgainChallengeLevel(int isAgain) { Store().SetInt("IsAgainChallengeLevel", isAgain); }
int UserData::GetFirstLoginGame() { return Store().GetInt("FirstLoginGame", 0); }
int UserData::GetFirstLoginGame_2() { return Store().GetInt("FirstLoginGame_" + F(), 0); }
// Marks only the current mode as entered, so the normal game and the festival each have their own
// first login.
void UserData::SetFirstLoginGame() {
    Store().SetInt(IsFestivalMode() ? "FirstLoginGame_" + F() : std::string("FirstLoginGame"), 1);
}
int UserData::GetIsNewPlayer() { return Store().GetInt("IsNewPlayer", 0); }
void UserData::SetIsNewPlayer(int isNew) { Store().SetInt("IsNewPlayer", isNew); }
bool UserData::IsNewPlayer() { return GetIsNewPlayer() == 1; }
int UserData::GetFirstGame() { return Store().GetInt("firstGame", 0); }
bool UserData::IsFirstGame() { return GetFirstGame() == 1; }
// firstGame is a counter, not a flag. IsFirstGame is true only while it is exactly 1, that is
// after the first call here and before the second.
void UserData::SetFirstGame() { Store().SetInt("firstGame", SafeMath::SatAddInt(GetFirstGame(), 1)); }
// One entry per guide step; steps are independent, so finishing step 3 says nothing about step 2.
bool UserData::IsGuideDone(int step) { return Store().GetInt("Guide_" + N(step), 0) == 1; }
void UserData::SetGuideDone(int step) { Store().SetInt("Guide_" + N(step), 1); }

// ---- merge board ----

int UserData::GetTurretCompound_Item(int id) { return Store().GetInt("TurretCompound_Item_" + N(id), 0); }
void UserData::SetTurretCompound_Item(int id, int levelID) {
    Store().SetInt("TurretCompound_Item_" + N(id), levelID);
}
// The second board has "_2" as fixed text in its key, unlike the levels and counts below, which
// append the festival id through F().
int UserData::GetTurretCompound_Item_2(int id) { return Store().GetInt("TurretCompound_Item_2_" + N(id), 0); }
void UserData::SetTurretCompound_Item_2(int id, int levelID) {
    Store().SetInt("TurretCompound_Item_2_" + N(id), levelID);
}
// Bounded by the merge table's top level, so a damaged save cannot ask for a turret beyond the
// chain.
int UserData::GetTurretCompoundLevel() { return ClampedInt("TurretCompoundLevel", 1, 1, TopTurretLevel()); }
int UserData::GetTurretCompoundLevel_2() { return ClampedInt("TurretCompoundLevel_" + F(), 1, 1, TopTurretLevel()); }
// Takes no level: each call moves the saved one up by one and reports the new value, so call it
// once per new turret level reached.
void UserData::SetTurretCompoundLevel() {
    const int next = GetTurretCompoundLevel() + 1;
    StatisticHooks::OnStatistic_CompoundTurretLevel(next);
    Store().SetInt("TurretCompoundLevel", next);
}
void UserData::SetTurretCompoundLevel_2() {
    const int next = GetTurretCompoundLevel_2() + 1;
    StatisticHooks::OnStatistic_CompoundTurretLevel(next);
    Store().SetInt("TurretCompoundLevel_" + F(), next);
}
int UserData::GetBuyLevelSum(int level) { return ClampedInt("BuyLevelSum_" + N(level), 0, 0, kMaxBoughtCount); }
// Submits one "buyturret" and one "turret<level>" on each call, regardless of sum: buying a level
// 4 turret submits "turret4". Call it once per purchase, not to correct a count.
void UserData::SetBuyLevelSum(int level, int sum) {
    UI_Config::SubMit("buyturret", 1);
    UI_Config::SubMit("turret" + N(level), 1);
    Store().SetInt("BuyLevelSum_" + N(level), sum);
}
// Goes through SetBuyLevelSum, so the purchase is also counted for the tasks.
void UserData::AddBuyLevelSum(int level) { SetBuyLevelSum(level, SafeMath::SatAddInt(GetBuyLevelSum(level), 1)); }
int UserData::GetBuyLevelSum_2(int level) {
    return ClampedInt("BuyLevelSum_" + F() + "_" + N(level), 0, 0, kMaxBoughtCount);
}
// The festival count is only stored; nothing is submitted for tasks here.
void UserData::SetBuyLevelSum_2(int level, int sum) {
    Store().SetInt("BuyLevelSum_" + F() + "_" + N(level), sum);
}
void UserData::AddBuyLevelSum_2(int level) { SetBuyLevelSum_2(level, SafeMath::SatAddInt(GetBuyLevelSum_2(level), 1)); }

// ---- upgrades ----

int UserData::GetTurretAttackLevel() { return GetUpgrade(kTurretAttackKey, 0); }
void UserData::SetTurretAttackLevel(int level) { SetUpgrade(kTurretAttackKey, level); }
int UserData::GetTurretPriceLevel() { return GetUpgrade(kTurretPriceKey, 1); }
void UserData::SetTurretPriceLevel(int level) { SetUpgrade(kTurretPriceKey, level); }
int UserData::GetAttackCritRateLevel() { return GetUpgrade(kAttackCritRateKey, 3); }
void UserData::SetAttackCritRateLevel(int level) { SetUpgrade(kAttackCritRateKey, level); }
int UserData::GetAttackCritVarLevel() { return GetUpgrade(kAttackCritVarKey, 4); }
void UserData::SetAttackCritVarLevel(int level) { SetUpgrade(kAttackCritVarKey, level); }
int UserData::GetAwardLevel() { return GetUpgrade(kAwardKey, 2); }
void UserData::SetAwardLevel(int level) { SetUpgrade(kAwardKey, level); }

// ---- boosts ----

float UserData::GetAutomaticMode() { return ReadSeconds("AutomaticMode"); }
void UserData::SetAutomaticMode(float time) { Store().SetFloat("AutomaticMode", time); }
void UserData::AddAutomaticMode(float time) { AddBoost("AutomaticMode", time, StaticData::autoModeMaxTime); }
bool UserData::SubAutomaticMode(float time) { return SubBoost("AutomaticMode", time); }
float UserData::GetSteedUpTime() { return ReadSeconds("SteedUpTime"); }
void UserData::SetSteedUpTime(float val) { Store().SetFloat("SteedUpTime", val); }
void UserData::AddSteedUpTime(float val) { AddBoost("SteedUpTime", val, StaticData::steedUpMaxTime); }
bool UserData::SubSteedUpTime(float val) { return SubBoost("SteedUpTime", val); }
float UserData::GetDoubleGoldTime() { return ReadSeconds("DoubleGoldTime"); }
void UserData::SetDoubleGoldTime(float val) { Store().SetFloat("DoubleGoldTime", val); }
void UserData::AddDoubleGoldTime(float val) { AddBoost("DoubleGoldTime", val, StaticData::doubleGoldMaxTime); }
bool UserData::SubDoubleGoldTime(float val) { return SubBoost("DoubleGoldTime", val); }
float UserData::GetDoubleHarmTime() { return ReadSeconds("DoubleHarmTime"); }
void UserData::SetDoubleHarmTime(float val) { Store().SetFloat("DoubleHarmTime", val); }
void UserData::AddDoubleHarmTime(float val) { AddBoost("DoubleHarmTime", val, StaticData::doubleHarmMaxTime); }
bool UserData::SubDoubleHarmTime(float val) { return SubBoost("DoubleHarmTime", val); }

// ---- daily state ----

std::string UserData::GetToday() { return Store().GetString("today", ""); }
// Tests for a different day, not a later one, so a clock moved back also counts as a new day.
bool UserData::IsPassDay() { return GetToday() != UI_Config::GetToday(); }
void UserData::SetToday() {
    // Does nothing while the day is unchanged, so repeated calls cause no extra writes. Read
    // IsPassDay before this call, since afterwards it gives false for the rest of the day.
    if (IsPassDay()) Store().SetString("today", UI_Config::GetToday());
}
// Keeps a separate day per name, so each feature can reset on its own; taking one feature's stamp
// leaves the others pending.
std::string UserData::GetToday_1(const std::string& name) { return Store().GetString("today_" + name, defaultDay_1); }
bool UserData::IsPassDay_1(const std::string& name) { return GetToday_1(name) != UI_Config::GetToday(); }
void UserData::SetToday_1(const std::string& name) {
    if (IsPassDay_1(name)) Store().SetString("today_" + name, UI_Config::GetToday());
}
// The stamp is checked here because others calculate with it, such as AddContinuousLoginDays; a
// text that does not parse is replaced by the default.
std::string UserData::GetTodayTime(const std::string& name) {
    const std::string key = "time_" + name;
    const std::string text = Store().GetString(key, defaultTimeStamp);
    engine::DateTime t;
    if (UI_Config::ParseTimeStamp(text, t)) return text;
    WarnOnce(key, text, "a time stamp");
    return defaultTimeStamp;
}
bool UserData::IsPassDayTime(const std::string& name) { return GetTodayTime(name) != UI_Config::GetTodayTime(); }
void UserData::SetTodayTime(const std::string& name) {
    if (IsPassDayTime(name)) Store().SetString("time_" + name, UI_Config::GetTodayTime());
}
bool UserData::IsSign() { return Store().GetInt("isSign", 0) == 1; }
void UserData::SetIsSign(int isSign) { Store().SetInt("isSign", isSign); }
int UserData::GetSignIndex() { return Store().GetInt("signs", 0); }
// Moves on to the next sign-in reward and marks the sign-in as done in one step; isSign has to be
// set back elsewhere through SetIsSign.
void UserData::AddSignIndex() {
    Store().SetInt("signs", SafeMath::SatAddInt(GetSignIndex(), 1));
    Store().SetInt("isSign", 1);
}
int UserData::GetContinuousLoginDays() { return Store().GetInt("ContinuousLoginDays", 1); }
// Also renews the "ContinuousLogin" stamp, from which the next gap is measured.
void UserData::SetContinuousLoginDays(int days) {
    SetTodayTime("ContinuousLogin");
    Store().SetInt("ContinuousLoginDays", days);
}
void UserData::AddContinuousLoginDays() {
    // Must be read before SetContinuousLoginDays renews the stamp, or the gap would come out as 0.
    // More than one day restarts the streak: after 3 days it is 1, while after 1 day a streak of 4
    // becomes 5. Call it once per day, as a gap of 0 adds one too.
    const int days = UI_Config::GetTimeDifference_Days(GetTodayTime("ContinuousLogin"));
    SetContinuousLoginDays(days > 1 ? 1 : SafeMath::SatAddInt(GetContinuousLoginDays(), 1));
}
int UserData::GetIsLotto() { return Store().GetInt("isLotto", 0); }
void UserData::SetIsLotto(int isLotto) { Store().SetInt("isLotto", isLotto); }
// The flag is inverted: 0 means the draw has not been used yet.
bool UserData::IsTunetableLotto() { return GetIsLotto() == 0; }
// Without a saved count the player has the full number from the table, so the tables should be
// loaded before this is asked.
int UserData::GetTunetableNum() { return Store().GetInt("tunetable_num", UI_Config::tunetableConfig.maxDialNum); }
// Takes off one turn without checking for 0; the caller makes sure that a turn is left.
void UserData::UseTunetableNum() { Store().SetInt("tunetable_num", SafeMath::SatAddInt(GetTunetableNum(), -1)); }
void UserData::SetTunetableNum() { Store().SetInt("tunetable_num", UI_Config::tunetableConfig.maxDialNum); }
// Reads back a prize noted as "type/num": "3/500" gives type 3 and num "500". No entry, no slash
// or a type that does not parse gives false, and num is then left unchanged.
bool UserData::GetTunetablePending(int& type, std::string& num) {
    const std::string text = Store().GetString("tunetable_pending", "");
    const size_t cut = text.find('/');
    if (cut == std::string::npos || !GameTools::TryParseInt(std::string_view(text).substr(0, cut), type)) return false;
    num = text.substr(cut + 1);
    return true;
}
void UserData::SetTunetablePending(int type, const std::string& num) {
    // The number is kept as text behind the first slash, so its exact form survives the round
    // trip.
    Store().SetString("tunetable_pending", N(type) + "/" + num);
}
// Removes the key altogether, after which GetTunetablePending gives false and the prize is not
// granted again.
void UserData::ClearTunetablePending() { Store().DeleteKey("tunetable_pending"); }
float UserData::GetOnlineTime() { return ReadSeconds("OnlineTime"); }
void UserData::SetOnlineTime(float time) { Store().SetFloat("OnlineTime", time); }
void UserData::ResetOnlineTime() { SetOnlineTime(0.0f); }
void UserData::SetDrawOnlineAward(int itemId, int awardId, int isDraw) {
    Store().SetInt("DrawOnlineAward_" + N(itemId) + "_" + N(awardId), isDraw);
}
bool UserData::IsDrawOnlineAward(int itemId, int awardId) {
    return Store().GetInt("DrawOnlineAward_" + N(itemId) + "_" + N(awardId), 0) == 1;
}
// Clears the draw flags of awards 0 and 1 of the item; a third award would need its own line.
void UserData::ResetOnlineAward(int itemId) {
    SetDrawOnlineAward(itemId, 0, 0);
    SetDrawOnlineAward(itemId, 1, 0);
}
int UserData::GetShop_FreeBuy_Gold(int id) { return Store().GetInt("Shop_FreeBuy_Gold_" + N(id), 0); }
void UserData::SetShop_FreeBuy_Gold(int id, int isBuy) { Store().SetInt("Shop_FreeBuy_Gold_" + N(id), isBuy); }
void UserData::RefreshShop_FreeBuy_Gold() {
    // The count comes from the loaded shop table, and the ids are positions in its list, 0 to n -
    // 1. With no table loaded nothing is reset.
    const int n = static_cast<int>(UI_Config::shopConfig.freegold.size());
    for (int i = 0; i < n; ++i) SetShop_FreeBuy_Gold(i, 0);
}
int UserData::GetShop_FreeBuy_Jewel(int id) { return Store().GetInt("Shop_FreeBuy_Jewel_" + N(id), 0); }
void UserData::SetShop_FreeBuy_Jewel(int id, int isBuy) { Store().SetInt("Shop_FreeBuy_Jewel_" + N(id), isBuy); }
void UserData::RefreshShop_FreeBuy_Jewel() {
    // Same rule as for gold, but counted on the list of free jewel offers.
    const int n = static_cast<int>(UI_Config::shopConfig.freejewel.size());
    for (int i = 0; i < n; ++i) SetShop_FreeBuy_Jewel(i, 0);
}

// ---- achievements and daily tasks ----

int UserData::GetAchiveProgress(int achiveid) { return Store().GetInt(AchiveKey(achiveid), 0); }
void UserData::SetAchiveProgress(int achiveid, int progress) { Store().SetInt(AchiveKey(achiveid), progress); }
void UserData::AddAchiveProgress(int achiveid, int progress) {
    // Every kill adds to a task and an achievement: one key for the read and the write.
    const std::string& key = AchiveKey(achiveid);
    // The saturating add keeps a long-running count from overflowing into negative progress.
    Store().SetInt(key, SafeMath::SatAddInt(Store().GetInt(key, 0), progress));
}
// Flags are kept per target, since one achievement can have several stages, each with its own
// reward.
int UserData::GetAchiveIsDraw(int achiveid, int targetid) {
    return Store().GetInt("achivedraw_" + N(achiveid) + "_" + N(targetid), 0);
}
void UserData::SetAchiveIsDraw(int achiveid, int targetid, int isDraw) {
    Store().SetInt("achivedraw_" + N(achiveid) + "_" + N(targetid), isDraw);
}
bool UserData::IsDrawAchive(int achiveid, int targetid) { return GetAchiveIsDraw(achiveid, targetid) == 1; }
// Separate from the draw flag: a target can have been announced without its reward being
// collected.
int UserData::GetAchiveIsPrompt(int achiveid, int targetid) {
    return Store().GetInt("achivePrompt_" + N(achiveid) + "_" + N(targetid), 0);
}
void UserData::SetAchiveIsPrompt(int achiveid, int targetid, int isPrompt) {
    Store().SetInt("achivePrompt_" + N(achiveid) + "_" + N(targetid), isPrompt);
}
bool UserData::IsPromptAchive(int achiveid, int targetid) { return GetAchiveIsPrompt(achiveid, targetid) == 1; }
// Sets a task back to the start. Only the length of target is used, to clear the draw flag of each
// stage; the prompt flags are not touched.
void UserData::ResetTask(int taskid, const std::vector<std::string>& target) {
    SetAchiveProgress(taskid, 0);
    for (size_t i = 0; i < target.size(); ++i) SetAchiveIsDraw(taskid, static_cast<int>(i), 0);
}

// ---- rewards and events ----

std::string UserData::GetAwardBox(int itemID) { return Store().GetString("AwardBox_" + N(itemID), emptyAwardBox); }
void UserData::SetAwardBox(int itemID, const std::string& awardType, const std::string& awardNum) {
    // Stored as "type/amount", the form that GetAwardBoxSlot takes apart.
    Store().SetString("AwardBox_" + N(itemID), awardType + "/" + awardNum);
}
void UserData::ResetAwardBox(int itemID) { Store().SetString("AwardBox_" + N(itemID), emptyAwardBox); }
// Splits the entry at the first slash: "2/1500" gives type 2 and num "1500". If that fails, the
// default-built slot is returned with a warning.
UserData::AwardBoxSlot UserData::GetAwardBoxSlot(int itemID) {
    const std::string text = GetAwardBox(itemID);
    const size_t slash = text.find('/');
    AwardBoxSlot slot;
    int type = 0;
    if (slash != std::string::npos) {
        auto [p, ec] = std::from_chars(text.data(), text.data() + slash, type);
        // The number must reach right up to the slash, so "2x/5" is refused instead of read as
        // type 2.
        if (ec == std::errc() && p == text.data() + slash) {
            slot.type = type;
            slot.num = text.substr(slash + 1);
            return slot;
        }
    }
    WarnOnce("AwardBox_" + N(itemID), text, "\"type/amount\"");
    return slot;
}
void UserData::SetDrawFestival(int isDraw) { Store().SetInt("DrawFestival_" + F(), isDraw); }
bool UserData::IsDrawFestival() { return Store().GetInt("DrawFestival_" + F(), 0) == 1; }
void UserData::SetDrawFestivalAward(int _id, int _isDraw) {
    // The id stands between the prefix and the festival suffix, so award 1 of festival 2 has the
    // key "DrawFestival_1_2" and does not clash with "DrawFestival_2" above.
    Store().SetInt("DrawFestival_" + N(_id) + "_" + F(), _isDraw);
}
bool UserData::IsDrawFestivalAward(int _id) { return Store().GetInt("DrawFestival_" + N(_id) + "_" + F(), 0) == 1; }

// ---- settings and rating ----

int UserData::GetLang() {
    const int lang = Store().GetInt("lang", StaticData::defaultLang);
    if (lang >= 0 && lang < UI_Config::LangCount) return lang;
    WarnOnce("lang", std::to_string(lang), "a language index 0-6");
    return StaticData::defaultLang;
}
void UserData::SetLang(int langid) { Store().SetInt("lang", langid); }
// Stored inverted, as for shake below: 0 means on, so a new save without the entry starts with
// sound.
bool UserData::IsOpenSound() { return Store().GetInt("sound", 0) == 0; }
void UserData::OpenSound() { Store().SetInt("sound", 0); }
void UserData::CloseSound() { Store().SetInt("sound", 1); }
bool UserData::IsOpenShake() { return Store().GetInt("Shake", 0) == 0; }
void UserData::OpenShake() { Store().SetInt("Shake", 0); }
void UserData::CloseShake() { Store().SetInt("Shake", 1); }
// Not a plain query: unless the player has already rated, it runs IsCanRate, which uses up one
// step of the countdown. A false result means that the rating prompt is due now. Use IsRated to
// ask without side effects.
bool UserData::IsRate() {
    if (Store().GetInt("IsRate", 0) == 1) return true;
    return !IsCanRate();
}
void UserData::SetIsRate(int isRate) { Store().SetInt("IsRate", isRate); }
bool UserData::IsRated() { return Store().GetInt("IsRate", 0) == 1; }
int UserData::GetRateOdds() { return Store().GetInt("RateOdds", StaticData::firstRateOdds); }
void UserData::SetRateOdds(int odds) { Store().SetInt("RateOdds", odds); }
// Draws the length of the next countdown at random, so that later prompts do not come at a fixed
// interval.
void UserData::RefreshRateOdds() {
    SetRateOdds(engine::Random::Shared().Range(StaticData::minRateOdds, StaticData::maxRateOdds));
}
// Counts down by one per call and gives true when it reaches 0. From 3 the calls give false (2
// stored), false (1 stored), then true with a newly drawn countdown.
bool UserData::IsCanRate() {
    const int next = SafeMath::SatAddInt(GetRateOdds(), -1);
    if (next <= 0) {
        RefreshRateOdds();
        return true;
    }
    SetRateOdds(next);
    return false;
}

// ---- rewarded-advertisement counters ----

void UserData::AddDayLookADSum(const std::string& name) {
    // The prefix gives the counter its own day stamp, apart from other daily features that use the
    // same name.
    const std::string day = "AD_" + name;
    if (IsPassDay_1(day)) {
        SetIsStatisticADSum(name, 0);
        SetDayLookADSum(name, 0);
        SetToday_1(day);
    }
    const int n = SafeMath::SatAddInt(GetDayLookADSum(name), 1);
    const int s = GetIsStatisticADSum(name);
    // The stage s says how many marks have been reported today, so each is sent once: the 3rd view
    // moves it from 0 to 1, the 5th to 2 and the 10th to 3. Both the stage and the exact count
    // have to match.
    const char* suffix = (s == 0 && n == 3) ? "_3" : (s == 1 && n == 5) ? "_5" : (s == 2 && n == 10) ? "_10" : nullptr;
    if (suffix) {
        StatisticHooks::OnStatistic_LookADSum("LookADSum", name + suffix);
        SetIsStatisticADSum(name, SafeMath::SatAddInt(s, 1));
    }
    SetDayLookADSum(name, n);
}
// The count is reset only by AddDayLookADSum, so before the first view of a new day this still
// gives the figure of the last active day.
int UserData::GetDayLookADSum(const std::string& name) { return Store().GetInt("DayLookADSum_" + name, 0); }
void UserData::SetDayLookADSum(const std::string& name, int num) { Store().SetInt("DayLookADSum_" + name, num); }
int UserData::GetIsStatisticADSum(const std::string& name) { return Store().GetInt("IsStatisticADSum_" + name, 0); }
void UserData::SetIsStatisticADSum(const std::string& name, int isSta) {
    Store().SetInt("IsStatisticADSum_" + name, isSta);
}
void UserData::AddIsStatisticADSum(const std::string& name) {
    SetIsStatisticADSum(name, SafeMath::SatAddInt(GetIsStatisticADSum(name), 1));
}
// True once at least one mark has been reported, which through AddDayLookADSum means three views
// in a day.
bool UserData::IsStatisticADSum(const std::string& name) { return GetIsStatisticADSum(name) > 0; }

} // namespace game
