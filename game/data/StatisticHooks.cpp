/*
 * Forwards four kinds of analytics report to process-wide callback slots. Each sender tests its
 * slot first, because calling an empty std::function throws, then passes its arguments on
 * unchanged and returns once the callback has. The slots are shared by the whole program, so
 * installing a callback replaces the previous one for every caller.
 */
#include "game/data/StatisticHooks.h"

namespace game {

std::function<void(int)> StatisticHooks::passDay;
std::function<void(const std::string&)> StatisticHooks::festivalLevelWin;
std::function<void(int)> StatisticHooks::compoundTurretLevel;
std::function<void(const std::string&, const std::string&)> StatisticHooks::lookADSum;

void StatisticHooks::OnStatistic_PassDay(int _day) {
    if (passDay) passDay(_day);
}
void StatisticHooks::OnStatistic_FestivalLevelWin(const std::string& level) {
    if (festivalLevelWin) festivalLevelWin(level);
}
void StatisticHooks::OnStatistic_CompoundTurretLevel(int level) {
    if (compoundTurretLevel) compoundTurretLevel(level);
}
void StatisticHooks::OnStatistic_LookADSum(const std::string& name_1, const std::string& name_2) {
    if (lookADSum) lookADSum(name_1, name_2);
}
void StatisticHooks::Reset() {
    passDay = nullptr;
    festivalLevelWin = nullptr;
    compoundTurretLevel = nullptr;
    lookADSum = nullptr;
}

} // namespace game
