// Economy formulas of UI_Config. The float widths are part of the result: prices and health are shown to
// the player, so every f32 step below rounds exactly where the price rules round.
#include "game/data/SafeMath.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"

#include <algorithm>
#include <cstdint>

namespace game {
namespace {

using SafeMath::SatAdd;
using SafeMath::SatMul;

int CurrentLevel() { return UserData::GetRecentLevel(); }

int CurrentTopTurretLevel() {
    return UserData::IsFestivalMode() ? UserData::GetTurretCompoundLevel_2() : UserData::GetTurretCompoundLevel();
}

uint64_t LevelAsU64(int level) { return level > 0 ? static_cast<uint64_t>(level) : 0; }

} // namespace

int UI_Config::GetDicKey(int num, const std::vector<std::pair<int, int>>& _equipDic) {
    for (const auto& [key, cumulative] : _equipDic)
        if (cumulative > num) return key;
    return -1;
}

uint64_t UI_Config::GetBuyPrice(uint64_t _basicPrice, uint64_t _buyNum) {
    const uint64_t t = SatMul(SatMul(SatMul(_basicPrice, _buyNum), _buyNum), 5);
    const float extraF = static_cast<float>(static_cast<double>(static_cast<float>(t)) * 0.01);
    const uint64_t sum = SatAdd(_basicPrice, SafeMath::TruncToU64(extraF));
    const float factor =
        1.0f - StaticData::upgrade_TurretPrice * static_cast<float>(int64_t{UserData::GetTurretPriceLevel()} - 1);
    return SafeMath::TruncToU64(factor * static_cast<float>(sum));
}

uint64_t UI_Config::GetOfflineGold() {
    const int L = CurrentLevel();
    // Saved levels read as 1 or more; a level below would only make the formula negative.
    if (L <= 0) return 0;
    // The same terms as the 32-bit formula, in 64 bits with saturation: identical up to level 1187,
    // where 32 bits would overflow.
    const uint64_t l = static_cast<uint64_t>(L);
    const uint64_t head = SatAdd(SatAdd(SatMul(l / 10, 250), SatMul(l / 5, 100)), 10);
    return SatMul(SatMul(head, l), l / 35 + 1);
}

uint64_t UI_Config::GetUpgradePrice(double _basicPrice, int _level, int _val_1, int _val_2, int _val_3,
                                    int _val_4, int _val_5) {
    const float x = static_cast<float>(int64_t{_level} - 1);
    const float base = x * x * static_cast<float>(_val_1);
    auto m = [&](int d, int c) {
        const float k = static_cast<float>(_level / d);
        const int32_t term = SafeMath::TruncToInt(k * k * static_cast<float>(c));
        return static_cast<float>(static_cast<int64_t>(term) + 1);
    };
    float product = base;
    product *= m(10, _val_2);
    product *= m(20, _val_3);
    product *= m(50, _val_4);
    product *= m(100, _val_5);
    return SafeMath::TruncToU64(static_cast<double>(product) + _basicPrice);
}

uint64_t UI_Config::GetEnemyBlood(uint64_t _blood) {
    const int L = CurrentLevel();
    const uint64_t a = SafeMath::TruncToU64(L * 0.2);
    const uint64_t c = SafeMath::TruncToU64(L * 0.1);
    const uint64_t l = LevelAsU64(L);
    return SatAdd(SatMul(_blood, l), SatMul(SatMul(SatMul(a, _blood), c) / 10, l));
}

uint64_t UI_Config::GetEnemyGold(uint64_t _blood) {
    const int L = CurrentLevel();
    const uint64_t l = LevelAsU64(L);
    const uint64_t x = SatAdd(SatMul(SatMul(2, _blood), l / 17 + 1), SatMul(10, l));
    const float factor =
        StaticData::upgrade_Award * static_cast<float>(int64_t{UserData::GetAwardLevel()} - 1) + 1.0f;
    return SafeMath::TruncToU64(factor * static_cast<float>(x));
}

double UI_Config::GetTunetableGoldNum(double _basicPrice) {
    return static_cast<double>(int64_t{CurrentLevel()} / 10 + 1) * _basicPrice;
}

float UI_Config::GetFestivalTurretAttack(float _baseAttack) {
    const int T = CurrentTopTurretLevel();
    const float scaled = static_cast<float>(T) * _baseAttack * static_cast<float>(int64_t{T} / 5 + 1);
    const int64_t flat = (int64_t{T} / 10 + int64_t{T} / 7) * 100;
    return scaled + static_cast<float>(flat);
}

int UI_Config::GetFreeUpdateGiftLevel(int _buylevel) {
    // In 64 bits: a table's buy level near the int limit must not wrap.
    const int64_t T = CurrentTopTurretLevel(), b = _buylevel;
    const int64_t a = T - 3 > b ? T - 3 : b + 1;
    return static_cast<int>(std::clamp<int64_t>(std::min(a, b + 5), INT32_MIN, INT32_MAX));
}

} // namespace game
