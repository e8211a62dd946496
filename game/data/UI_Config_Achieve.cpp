// Progress events into daily tasks and achievements, and the "something to draw" checks.
#include "game/data/GameTools.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"

namespace game {

namespace {

// Stops at the first match: if two records share a type and num is 3, the earlier one gains 3 and
// the later one nothing.
void AddToFirst(const std::vector<const AchieveData*>& list, const std::string& type, int num) {
    for (const AchieveData* rec : list) {
        if (rec && rec->type == type) {
            UserData::AddAchiveProgress(rec->id, num);
            // Called after the progress is stored, so a listener that reads it back gets the new
            // total.
            if (UI_Config::onProgress) UI_Config::onProgress(*rec);
            return;
        }
    }
}

// With targets 10 and 20, progress 12 and the first reward already drawn, 10 is reached but drawn
// and 20 is not reached, so the record adds nothing and the scan goes on.
bool AnyToDraw(const std::vector<const AchieveData*>& list) {
    for (const AchieveData* rec : list) {
        if (!rec || rec->daily == 2) continue;
        const int progress = UserData::GetAchiveProgress(rec->id);
        const std::vector<std::string> targets = GameTools::Split(rec->target);
        for (size_t t = 0; t < targets.size(); ++t) {
            int threshold = 0;
            // An unreadable target is skipped but keeps its position, since t is also the index of
            // the drawn flag.
            if (!GameTools::TryParseInt(targets[t], threshold)) continue;
            if (progress >= threshold && !UserData::IsDrawAchive(rec->id, static_cast<int>(t))) return true;
        }
    }
    return false;
}

} // namespace

std::function<void(const AchieveData&)> UI_Config::onProgress;

// One event can advance both a task and an achievement. Festival tasks are in neither list and
// gain nothing here.
void UI_Config::SubMit(const std::string& kind, int count) {
    SubMitTask(kind, count);
    SubMitAchive(kind, count);
}

void UI_Config::SubMitTask(const std::string& tasktype, int num) { AddToFirst(taskList, tasktype, num); }

void UI_Config::SubMitAchive(const std::string& achivetype, int num) { AddToFirst(achievesList, achivetype, num); }

bool UI_Config::IsDrawAchieve() { return IsDrawAchieve_Task() || IsDrawAchieve_Achieve(); }

bool UI_Config::IsDrawAchieve_Task() { return AnyToDraw(taskList); }

bool UI_Config::IsDrawAchieve_Achieve() { return AnyToDraw(achievesList); }

// Flags at most one target per call, so when one addition reaches two targets a second call is
// needed to get the second index.
int UI_Config::IsPromptAchive(const AchieveData& data) {
    const std::vector<std::string> targets = GameTools::Split(data.target);
    const std::vector<std::string> rewards = GameTools::Split(data.reward);
    const int progress = UserData::GetAchiveProgress(data.id);
    for (size_t t = 0; t < targets.size(); ++t) {
        int threshold = 0, kind = 0;
        if (!GameTools::TryParseInt(targets[t], threshold)) continue;
        // Rewards pair with targets by position; a target without a readable, non-zero reward kind
        // is passed over and its flag stays unset.
        if (t >= rewards.size() || !GameTools::TryParseInt(rewards[t], kind) || kind == 0) continue;
        if (progress < threshold || UserData::IsPromptAchive(data.id, static_cast<int>(t))) continue;
        UserData::SetAchiveIsPrompt(data.id, static_cast<int>(t), 1);
        return static_cast<int>(t);
    }
    return -1;
}

} // namespace game
