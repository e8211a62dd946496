/*
 * Turns game events into reports for two services, analytics and attribution. Each report method
 * builds an event name, one parameter and its value, and nearly all pass them to Send, which
 * delivers to both sinks. Awake connects StatisticHooks to some of these methods, so code that
 * only knows the hooks can report too. Start then reads the identifiers and starts the attribution
 * sink before the first-game report is made.
 */
#include "game/services/StatisticData.h"

#include "engine/core/Log.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/AttributionSink.h"
#include "game/data/StatisticHooks.h"
#include "game/data/UserData.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace game {

StatisticData* StatisticData::instance = nullptr;

namespace {
// A report must never stop the game, whatever a sink does.
template <class F> void Guarded(F&& f) {
    // Known exceptions are logged with their text and anything else without; neither reaches the
    // caller.
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Warn("analytics report dropped: ", e.what());
    } catch (...) {
        engine::Log::Warn("analytics report dropped");
    }
}
} // namespace

const std::vector<engine::ServiceSettings::Key>& StatisticData::SettingKeys() {
    // The first string of each pair is the name LoadSettings asks for, so both must change
    // together.
    static const std::vector<engine::ServiceSettings::Key> keys{
        {"appKey", "BULWARK_ATTRIBUTION_KEY"},
        {"appID_IOS", "BULWARK_ATTRIBUTION_APP_ID_IOS"},
        {"appID_Android", "BULWARK_ATTRIBUTION_APP_ID_ANDROID"},
    };
    return keys;
}

void StatisticData::LoadSettings(const std::filesystem::path& file) {
    const engine::ServiceSettings s = engine::ServiceSettings::Load(file, SettingKeys());
    appKey = s.Get("appKey");
    appID_IOS = s.Get("appID_IOS");
    appID_Android = s.Get("appID_Android");
}

void StatisticData::Awake() {
    instance = this;
    // The lambdas capture nothing, so a hook call does not depend on this object still existing.
    StatisticHooks::passDay = [](int day) { OnStatistic_PassDay(day); };
    StatisticHooks::festivalLevelWin = [](const std::string& level) { OnStatistic_FestivalLevelWin(level); };
    StatisticHooks::compoundTurretLevel = [](int level) { OnStatistic_CompoundTurretLevel(level); };
    StatisticHooks::lookADSum = [](const std::string& n1, const std::string& n2) { OnStatistic_LookADSum(n1, n2); };
}

void StatisticData::Start() {
    instance = this;
    // Loads only when all three are empty; setting just one beforehand keeps the file from being
    // read.
    if (appKey.empty() && appID_IOS.empty() && appID_Android.empty()) LoadSettings();
    // A key of 21 characters or one with a dash fails this test, but only a warning follows and
    // the key is still passed to Init. The unsigned char parameter matters, as isalnum is
    // undefined for negative values.
    const bool keyShape = appKey.size() == 22 &&
                          std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) { return std::isalnum(c); });
    if (!appKey.empty() && !keyShape)
        engine::Log::Warn("attribution developer key (appKey) is not 22 letters and digits");
    // Both calls share one guard, so Start is skipped when Init throws.
    Guarded([&] {
        engine::AttributionSink::Current().Init(appKey, appID_Android);
        engine::AttributionSink::Current().Start();
    });
    // Comes after the sink was started, because the report goes through it.
    if (UserData::IsFirstGame()) OnStatistic_FirstEvent("Game");
}

void StatisticData::OnDestroy() {
    // When a newer instance has taken over, the hooks belong to it and must not be reset here.
    if (instance != this) return;
    instance = nullptr;
    StatisticHooks::Reset();
}

void StatisticData::Send(const std::string& event, const std::string& parameter, const std::string& value) {
    // Each service has its own guard, so an exception from analytics does not keep the report from
    // attribution.
    Guarded([&] { engine::AnalyticsSink::Current().LogEvent(event, parameter, value); });
    Guarded([&] { engine::AttributionSink::Current().SendEvent(event, {{parameter, value}}); });
}

void StatisticData::Send(const std::string& event, const std::string& parameter, int64_t value) {
    // Analytics receives the number itself, while attribution takes text: 1 is sent there as "1".
    Guarded([&] { engine::AnalyticsSink::Current().LogEvent(event, parameter, value); });
    Guarded([&] { engine::AttributionSink::Current().SendEvent(event, {{parameter, std::to_string(value)}}); });
}

// The name is used as the parameter, not the value: "Game" gives FirstEvent with Game = 1.
void StatisticData::OnStatistic_FirstEvent(const std::string& name) { Send("FirstEvent", name, int64_t{1}); }

void StatisticData::OnStatistic_PassDay(int _day) {
    // The one report whose two services get different values under the same parameter.
    const std::string parameter = "Day_" + std::to_string(_day);
    // On day 3 with recent level 12 and compound level 7, the parameter is Day_3; analytics gets
    // GameLevel12 and attribution gets CompoundLevel7.
    const std::string level = "GameLevel" + std::to_string(UserData::GetRecentLevel());
    const std::string turret = "CompoundLevel" + std::to_string(UserData::GetTurretCompoundLevel());
    Guarded([&] { engine::AnalyticsSink::Current().LogEvent("PassDay", parameter, level); });
    Guarded([&] { engine::AttributionSink::Current().SendEvent("PassDay", {{parameter, turret}}); });
}

void StatisticData::OnStatistic_LevelWin(const std::string& level) {
    Send("GameLevel", "Win", "level_" + level);
    // Level 26 is reported twice, as GameLevel with Win = level_26 and as an event of its own,
    // GameLevel_26. The comparison is on text, so "026" would not match.
    if (level == "26") OnStatistic_FixedGameLevel(level);
}

// The value is the text "1", which selects the string overload, so analytics receives text here
// and not a number.
void StatisticData::OnStatistic_FixedGameLevel(const std::string& level) { Send("GameLevel_" + level, "level", "1"); }

void StatisticData::OnStatistic_LevelFail(const std::string& level) { Send("GameLevel", "Fail", "level_" + level); }

void StatisticData::OnStatistic_FestivalLevelWin(const std::string& level) {
    Send("FestivalLevel", "Win", "level_" + level);
}

void StatisticData::OnStatistic_CompoundTurretLevel(int level) {
    Send("Turret", "CompoundLevel", "level_" + std::to_string(level));
    // Level 10 also gets its own event: after Turret with CompoundLevel = level_10 comes
    // CompoundLevel_10 with level = 1.
    if (level == 10) OnStatistic_FixedCompoundLevel(level);
}

void StatisticData::OnStatistic_FixedCompoundLevel(int level) {
    Send("CompoundLevel_" + std::to_string(level), "level", "1");
}

void StatisticData::OnStatistic_BuyTurretLevel_Sum(int level) {
    Send("Turret", "BuyLevel", "level_" + std::to_string(level));
}

void StatisticData::OnStatistic_GetJewelSum(const std::string& _name, double num) {
    // Source and amount share one value joined by an underscore, because a report carries a single
    // parameter.
    Send("GetJewel", "GetJewel", _name + "_" + UserData::DoubleText(num));
}

void StatisticData::OnStatistic_BuyJewelSum(const std::string& _name, double num) {
    // Shares the event name with OnStatistic_GetJewelSum; only the parameter BuyJewel tells the
    // two apart.
    Send("GetJewel", "BuyJewel", _name + "_" + UserData::DoubleText(num));
}

void StatisticData::OnStatistic_UseJewelSum(const std::string& _name, double num) {
    Send("UseJewel", "UseJewel", _name + "_" + UserData::DoubleText(num));
}

void StatisticData::OnStatistic_OnClick(const std::string& _name) { Send("OnClick", "OpenUI", _name); }

void StatisticData::OnStatistic_OnClick_Button(const std::string& _name) { Send("OnClick", "Button", _name); }

void StatisticData::OnStatistic_TunetableLotto(int type) {
    // Only type 0 counts as free; any other value is reported as jewelLotto.
    Send("TunetableLotto", type == 0 ? "freeLotto" : "jewelLotto", int64_t{1});
}

void StatisticData::OnStatistic_OnClick_Rate() { Send("OnClick_Rate", "Rate", "Rate"); }

// Four stars give Rate_4, while the overload without an argument sends plain Rate under the same
// event and parameter.
void StatisticData::OnStatistic_OnClick_Rate(int star) { Send("OnClick_Rate", "Rate", "Rate_" + std::to_string(star)); }

void StatisticData::OnStatistic_NoClickStar() { Send("OnClick_Rate", "Rate", "NoClickStar"); }

// GameAdvert sends this before it calls Show, so an advert that then fails is counted here and in
// Advert_FailShow.
void StatisticData::OnStatistic_RewardAd_Show(const std::string& name) { Send("Show_Advert", "Advert", name); }

void StatisticData::OnStatistic_RewardAd_FailShow(const std::string& name) { Send("Advert_FailShow", "Advert", name); }

void StatisticData::OnStatistic_RewardAd_PlayComplete(const std::string& name) {
    Send("Advert_Reward", "Advert", name);
}

void StatisticData::OnStatistic_LookADSum(const std::string& name_1, const std::string& name_2) {
    // The first name becomes the parameter and the second its value; the lookADSum hook passes
    // them in that order.
    Send("LookADSum", name_1, name_2);
}

} // namespace game
