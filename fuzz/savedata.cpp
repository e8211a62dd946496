// The save-data readers on any stored texts and ints: lines of the input become the values of the keys
// whose readers parse text (gold, jewels, award-box slots, dates and time stamps), and its first bytes
// the saved levels and counters.
#include "FuzzSupport.h"

#include "engine/core/Clock.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::MemorySettingsStore store;
    // The current store is a pointer to a local object, so it has to be set before the first
    // reader runs.
    engine::SettingsStore::SetCurrent(&store);
    const char* intKeys[] = {"recentlevel", "TurretCompoundLevel", "TurretPriceLevel", "AwardLevel", "BuyLevelSum_1",
                             "signs", "RateOdds", "tunetable_num"};
    size_t at = 0;
    for (const char* key : intKeys) {
        int v = 0;
        // An int is taken only when all its bytes are left; otherwise v stays 0 and at does not
        // move. With 10 bytes and 4-byte ints, two keys get values, six get 0, and the last 2
        // bytes go on to the text part.
        if (at + sizeof v <= size) {
            // Copied bytewise because data + at need not be aligned for an int.
            std::memcpy(&v, data + at, sizeof v);
            at += sizeof v;
        }
        store.SetInt(key, v);
    }
    const char* textKeys[] = {"Gold", "Gold_2", "jewel", "AwardBox_0", "time_OffLine", "today", "time_ContinuousLogin"};
    std::vector<std::string> lines;
    std::string rest = fuzz::Text(data + at, size - at);
    // Ends at seven lines or at the piece with no newline after it. Empty text still gives one
    // empty line, so Gold is set on every input.
    for (size_t start = 0; lines.size() < std::size(textKeys);) {
        const size_t nl = rest.find('\n', start);
        lines.push_back(rest.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // Keys past the last line stay unset, which also runs the readers on missing values.
    for (size_t k = 0; k < lines.size(); ++k) store.SetString(textKeys[k], lines[k]);

    using game::UserData;
    (void)UserData::GetGold();
    (void)UserData::GetGold_2();
    (void)UserData::GetJewelValue();
    UserData::AddGold(12345);
    (void)UserData::SubJewel(3);
    (void)UserData::GetAwardBoxSlot(0);
    (void)UserData::IsPassDay();
    (void)UserData::GetContinuousLoginDays();
    (void)game::UI_Config::GetTimeDifference(store.GetString("time_OffLine"));
    (void)game::UI_Config::GetTimeDifference_Days(store.GetString("time_ContinuousLogin"));
    (void)game::UI_Config::GetOfflineGold();
    (void)game::UI_Config::GetBuyPrice(100, static_cast<uint64_t>(UserData::GetBuyLevelSum(1)));
    (void)game::UI_Config::GetEnemyGold(UINT64_MAX);
    (void)game::UI_Config::GetEnemyBlood(UINT64_MAX);
    (void)game::UI_Config::GetFestivalTurretAttack(1e30f);
    (void)UserData::IsRate();
    // Taken back before store goes out of scope, or the current pointer would dangle.
    engine::SettingsStore::SetCurrent(nullptr);
    return 0;
}
