// The analytics reports that save data and the daily reset send; the services layer installs the real ones.
#pragma once
#include <functional>
#include <string>

namespace game {

/// Each hook is a no-op until the analytics layer replaces it (tests may install recorders). Callers
/// go through the static functions, which skip an empty hook.
class StatisticHooks {
public:
    /// The second-day report of a new player (_day is 2).
    static std::function<void(int _day)> passDay;
    /// The festival mode's saved level was set (decimal text of the new level).
    static std::function<void(const std::string& level)> festivalLevelWin;
    /// A mode's highest turret level rose (the new level).
    static std::function<void(int level)> compoundTurretLevel;
    /// A daily advertisement milestone ("LookADSum", placement name + "_3" / "_5" / "_10").
    static std::function<void(const std::string& name_1, const std::string& name_2)> lookADSum;

    /// Sends the second-day report through passDay.
    static void OnStatistic_PassDay(int _day);
    /// Sends the festival level report through festivalLevelWin.
    static void OnStatistic_FestivalLevelWin(const std::string& level);
    /// Sends the merge-level report through compoundTurretLevel.
    static void OnStatistic_CompoundTurretLevel(int level);
    /// Sends an advertisement milestone through lookADSum.
    static void OnStatistic_LookADSum(const std::string& name_1, const std::string& name_2);
    /// Empties every hook.
    static void Reset();
};

} // namespace game
