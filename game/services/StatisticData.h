// Reports of what players do, each one event with one parameter, to the analytics service and the
// install-attribution service.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/services/ServiceSettings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// A scene singleton. The report operations are static and go to engine::AnalyticsSink::Current()
/// and engine::AttributionSink::Current(), so a call site works with or without the instance. Every
/// report is fire and forget. The attribution service gets a one-entry map of texts: an integer value
/// travels as its decimal text ("1").
class StatisticData : public engine::Behaviour {
public:
    /// The single instance, set on creation; nullptr when none.
    static StatisticData* instance;

    /// Attribution settings ("" until loaded): developer key (22 letters and digits; never logged),
    /// numeric iOS store id, Android application id.
    std::string appKey, appID_IOS, appID_Android;
    /// The setting names and their environment variables (BULWARK_ATTRIBUTION_KEY ...).
    static const std::vector<engine::ServiceSettings::Key>& SettingKeys();
    /// Fills the three settings from the settings file and the environment.
    void LoadSettings(const std::filesystem::path& file = engine::ServiceSettings::DefaultFile());

    /// Sets the instance and installs the reports that save data and the daily reset send, so that
    /// they are not lost when those run before this object's first frame.
    void Awake() override;
    /// Loads the settings (unless set already), starts the attribution service, then "FirstEvent"
    /// on the first game after installation.
    void Start() override;
    /// Removes the installed reports.
    void OnDestroy() override;

    /// Event "FirstEvent", parameter name, value 1.
    static void OnStatistic_FirstEvent(const std::string& name);
    /// The second-day report: the saved level to analytics, the highest turret level to attribution.
    static void OnStatistic_PassDay(int _day);
    /// A level was won; level "26" also sends OnStatistic_FixedGameLevel.
    static void OnStatistic_LevelWin(const std::string& level);
    static void OnStatistic_LevelWin(int level) { OnStatistic_LevelWin(std::to_string(level)); }
    /// Event "GameLevel_" + level, parameter "level", value "1".
    static void OnStatistic_FixedGameLevel(const std::string& level);
    /// A level was lost (value "level_" + level).
    static void OnStatistic_LevelFail(const std::string& level);
    static void OnStatistic_LevelFail(int level) { OnStatistic_LevelFail(std::to_string(level)); }
    /// A festival level was won (value "level_" + level).
    static void OnStatistic_FestivalLevelWin(const std::string& level);
    /// The highest turret level rose to level; level 10 also sends OnStatistic_FixedCompoundLevel.
    static void OnStatistic_CompoundTurretLevel(int level);
    /// Event "CompoundLevel_" + level, parameter "level", value "1".
    static void OnStatistic_FixedCompoundLevel(int level);
    /// A turret of that level was bought.
    static void OnStatistic_BuyTurretLevel_Sum(int level);
    /// Value _name + "_" + num, num in its shortest decimal text (150 -> "150").
    static void OnStatistic_GetJewelSum(const std::string& _name, double num);
    /// "GetJewel" / "BuyJewel" = _name + "_" + num: jewels bought with jewels in the shop (apart from
    /// the free claims under "GetJewel").
    static void OnStatistic_BuyJewelSum(const std::string& _name, double num);
    /// Jewels spent; value as OnStatistic_GetJewelSum.
    static void OnStatistic_UseJewelSum(const std::string& _name, double num);
    /// A panel was opened (parameter "OpenUI") / a button pressed (parameter "Button").
    static void OnStatistic_OnClick(const std::string& _name);
    static void OnStatistic_OnClick_Button(const std::string& _name);
    /// type 0 (advert spin) is "freeLotto"; 1 (jewels) and 2 (daily free spin) are "jewelLotto".
    static void OnStatistic_TunetableLotto(int type);
    /// The rating panel's rate button.
    static void OnStatistic_OnClick_Rate();
    /// star: index of the clicked star from 0.
    static void OnStatistic_OnClick_Rate(int star);
    /// Rate pressed with no star chosen.
    static void OnStatistic_NoClickStar();
    /// Advert of placement name shown / failed to show / paid.
    static void OnStatistic_RewardAd_Show(const std::string& name);
    static void OnStatistic_RewardAd_FailShow(const std::string& name);
    static void OnStatistic_RewardAd_PlayComplete(const std::string& name);
    /// A daily advert milestone: event "LookADSum", parameter name_1, value name_2.
    static void OnStatistic_LookADSum(const std::string& name_1, const std::string& name_2);

private:
    static void Send(const std::string& event, const std::string& parameter, const std::string& value);
    static void Send(const std::string& event, const std::string& parameter, int64_t value);
};

} // namespace game
