// The application shell of UI_Config: start-up, the daily reset, online time, resume and the clock texts.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/StatisticHooks.h"
#include "game/data/TextNode.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"

#include <clocale>
#include <cstdio>
#include <limits>
#include <locale>
#include <set>

namespace game {
namespace {

// Accepts only the characters 0 to 9, so signs and spaces fail; "47" gives 0*10+4 = 4, then 4*10+7
// = 47. There is no bounds check: the caller must ensure that at + n lies within s.
bool Digits(const std::string& s, size_t at, size_t n, int& out) {
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// The stamp as a moment; a stamp that does not parse counts as the long-past default.
engine::DateTime StampOrDefault(const std::string& _time) {
    engine::DateTime t;
    if (UI_Config::ParseTimeStamp(_time, t)) return t;
    static std::set<std::string> warned; // timers ask every frame; say it once per text
    // The size test comes first, so the set stops growing at 64 texts and further bad stamps go
    // unlogged.
    if (warned.size() < 64 && warned.insert(_time).second)
        engine::Log::Warn("time stamp \"", _time, "\" does not parse; counting from ", UserData::defaultTimeStamp);
    UI_Config::ParseTimeStamp(UserData::defaultTimeStamp, t);
    return t;
}

// Stays in 64 bits; callers narrow the result with ClampToInt.
int64_t SecondsSince(const std::string& _time) {
    return engine::Clock::Current().Now().ToSeconds() - StampOrDefault(_time).ToSeconds();
}

int ClampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

UI_Config* UI_Config::instance = nullptr;

// The order matters: tables first, then the text nodes, because SetLang refreshes the nodes
// collected by then. If LoadTables throws, isloadeddone stays false.
void UI_Config::Awake() {
    instance = this;
    engine::Platform::SetKeepScreenOn(true);
    // Numbers and dates are written and read with invariant rules, whatever the device's language.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    engine::Platform::SetRunInBackground(true);
    LoadTables();
    textnodes.clear();
    gameObject().GetComponentsInChildren<TextNode>(textnodes, true);
    // Wipes the store before the first-login check and the language are read below.
    if (StaticData::deleteall == 1) engine::SettingsStore::Current().DeleteAll();
    if (UserData::GetFirstLoginGame() == 0) {
        // Only the exact name "English" selects English on a first start; any other system
        // language gets defaultLang.
        const bool english = engine::Platform::SystemLanguage() == "English";
        SetLang(english ? static_cast<int>(Lang::English) : StaticData::defaultLang);
        UserData::SetIsNewPlayer(1);
    }
    // On later starts this is the only call here that loads the texts, using the saved language.
    SetLang(UserData::GetLang());
    isloadeddone = true;
}

void UI_Config::Start() { FreshData(); }

void UI_Config::FixedUpdate() {
    if (time >= 1.0f) {
        // Adds the gathered amount rather than a flat 1, so 1.25 s is saved as 1.25 s. Gathering
        // first avoids writing the saved value on every step.
        UserData::SetOnlineTime(UserData::GetOnlineTime() + time);
        time = 0;
    } else {
        time += engine::Time::deltaTime();
    }
}

void UI_Config::OnApplicationPause(bool paused) {
    if (!paused) OnResume();
}

void UI_Config::OnDestroy() {
    // Another instance may have taken the pointer since; destroying this one must not clear it.
    if (instance == this) instance = nullptr;
    textnodes.clear();
    engine::Text::SetLookup(nullptr);
}

// The boosts are settled on every resume, while FreshData returns at once on the same day. An
// absence of 90 s takes 90 from each boost; a stamp 30 s ahead gives -30, which becomes 0. An
// unreadable stamp counts from the long-past default, so the absence is huge and the boosts run
// out.
void UI_Config::OnResume() {
    // A clock set back makes the absence negative; subtracting that would grow the boosts.
    const int away = GetTimeDifference(UserData::GetTodayTime("OffLine"));
    const float seconds = away > 0 ? static_cast<float>(away) : 0.0f;
    UserData::SubAutomaticMode(seconds);
    UserData::SubSteedUpTime(seconds);
    UserData::SubDoubleGoldTime(seconds);
    UserData::SubDoubleHarmTime(seconds);
    FreshData();
}

// SetToday stores the new day, which makes the guard above stop further runs until the date
// changes. The tables must be loaded, as the two OnReset calls walk them; Awake does that before
// Start gets here.
void UI_Config::FreshData() {
    if (!UserData::IsPassDay()) return;
    UserData::SetFirstGame();
    OnReset_OnlineAward();
    OnReset_Task();
    UserData::RefreshShop_FreeBuy_Jewel();
    UserData::RefreshShop_FreeBuy_Gold();
    UserData::SetTodayTime("CreatGift");
    UserData::SetIsSign(0);
    UserData::AddContinuousLoginDays();
    UserData::SetToday();
    UserData::SetIsLotto(0);
    if (UserData::GetFirstLoginGame() == 1 && UserData::GetIsNewPlayer() == 1) {
        StatisticHooks::OnStatistic_PassDay(2);
        // Replaces the 1 set at the first start, so the condition fails from now on and the report
        // is not sent again.
        UserData::SetIsNewPlayer(99999);
    }
}

bool UI_Config::IsLoadedDone() { return instance && instance->isloadeddone; }

std::string UI_Config::GetToday() {
    const engine::DateTime t = engine::Clock::Current().Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

std::string UI_Config::GetTodayTime() { return FormatTimeStamp(engine::Clock::Current().Now()); }

// Zero padding gives 19 characters for years up to 9999, the exact length ParseTimeStamp demands.
std::string UI_Config::FormatTimeStamp(const engine::DateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// The length test must come first, since the fixed positions below are read without bounds checks.
// out is written only on success, so a failed parse leaves the caller's value untouched.
bool UI_Config::ParseTimeStamp(const std::string& text, engine::DateTime& out) {
    // Exactly "yyyy-MM-dd-HH:mm:ss".
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != '-' || text[13] != ':' ||
        text[16] != ':')
        return false;
    engine::DateTime t;
    if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
        return false;
    if (t.year < 1 || !t.IsValid()) return false;
    out = t;
    return true;
}

int UI_Config::GetTimeDifference(const std::string& _time) { return ClampToInt(SecondsSince(_time)); }

// Divides before clamping, so spans too long for an int of seconds still give the right day count.
// 90000 s gives 1, and a stamp 3600 s ahead gives 0.
int UI_Config::GetTimeDifference_Days(const std::string& _time) { return ClampToInt(SecondsSince(_time) / 86400); }

engine::Sprite UI_Config::LoadSprite(const std::string& path) { return engine::Resources::LoadSprite(path); }

const engine::Template& UI_Config::LoadObj(const std::string& path) { return engine::Resources::LoadTemplate(path); }

void UI_Config::IsPauseSound_True() {
    engine::Platform::SetMasterVolume(0.0f);
    engine::Time::SetTimeScale(0.0f);
}

// With the sound setting off the volume is left as it is, but engine time must resume either way.
void UI_Config::IsPauseSound_False() {
    if (UserData::IsOpenSound()) engine::Platform::SetMasterVolume(1.0f);
    engine::Time::SetTimeScale(1.0f);
}

// Awards are addressed by table position, not by a record id: three records reset slots 0, 1 and
// 2.
void UI_Config::OnReset_OnlineAward() {
    UserData::SetOnlineTime(0.0f);
    const int n = static_cast<int>(onlineAwardConfig.awardDatas.size());
    for (int i = 0; i < n; ++i) UserData::ResetOnlineAward(i);
}

// Covers taskList only, so festival tasks and achievements keep their progress. The split targets
// tell ResetTask which targets the task has.
void UI_Config::OnReset_Task() {
    for (const AchieveData* task : taskList)
        if (task) UserData::ResetTask(task->id, GameTools::Split(task->target));
}

} // namespace game
