#include "content/TurretLook.h"

#include "game/data/GameTools.h"
#include "game/data/UI_Config.h"

#include <algorithm>
#include <array>
#include <vector>

namespace content {

using engine::Color;

namespace {

// The colour tiers in the order players read rarity: silver, green, blue, violet, orange, red, gold,
// crystal. A longer chain starts the ramp again, one shade deeper.
constexpr std::array<uint32_t, 8> kTierColors{0xAEB9C6, 0x52C45A, 0x3A8EE6, 0x9A5CE6,
                                              0xF3972B, 0xE5484D, 0xF5C842, 0x37DCCB};
constexpr uint32_t kAwardColor = 0xFF5FA8; // the festival's candy
constexpr uint32_t kPlinth = 0x444A57;

int Barrels(const game::TurretData& td) {
    return std::max<int>(1, static_cast<int>(game::GameTools::SplitInts(td.bulletList).size()));
}

} // namespace

TurretLook TurretLook::Make(int attackType, int tier, int step, int barrels, int chainIndex, int chainLength) {
    TurretLook l;
    l.family = std::clamp(attackType, 0, 7);
    l.tier = std::max(tier, 0);
    l.step = std::clamp(step, 0, 9);
    l.barrels = std::clamp(barrels, 1, 5);
    const int len = std::max(chainLength, 1);
    const int at = std::clamp(chainIndex, 0, len - 1);
    // The upper half of the chain has a halo, its top quarter a crown gem as well.
    l.glow = at * 4 >= len * 3 ? 2 : at * 2 >= len ? 1 : 0;
    const int lap = l.tier / static_cast<int>(kTierColors.size());
    l.body = Color::Hex(kTierColors[static_cast<size_t>(l.tier) % kTierColors.size()]).Scaled(1.0f - 0.18f * static_cast<float>(std::min(lap, 3)));
    l.dark = Color::Hex(kPlinth);
    // Gold pips stand out on every body but the gold one, which gets white ones.
    l.trim = l.tier % static_cast<int>(kTierColors.size()) == 6 ? Color::Hex(0xFFFFFF) : Color::Hex(0xFFD23F);
    l.light = l.body.Lerp(Color::White(), 0.5f);
    l.size = 0.86f + 0.07f * static_cast<float>(std::min(l.step, 4)) + 0.015f * static_cast<float>(std::min(l.tier, 8));
    return l;
}

TurretLook TurretLook::Award(int attackType, int barrels) {
    TurretLook l = Make(attackType, 0, 4, barrels, 0, 1);
    l.award = true;
    l.glow = 2;
    l.body = Color::Hex(kAwardColor);
    l.light = l.body.Lerp(Color::White(), 0.5f);
    l.trim = Color::Hex(0xFFFFFF);
    l.size = 0.86f + 0.07f * 4 + 0.015f * 8;
    return l;
}

TurretLook TurretLook::Of(int turretId, const game::TurretConfig& turrets, const game::CompoundLevelConfig& levels) {
    auto find = [&turrets](int id) -> const game::TurretData* {
        for (const game::TurretData& t : turrets.turrets)
            if (t.id == id) return &t;
        return nullptr;
    };
    const game::TurretData* td = find(turretId);
    const int type = td ? td->type : 0;
    const int barrels = td ? Barrels(*td) : 1;
    // The chain: the merge table's levels up to its top, in level order, each with its turret's type.
    std::vector<const game::CompoundLevelData*> chain;
    for (const game::CompoundLevelData& c : levels.compoundLevels)
        if (c.level >= 1 && c.level <= levels.maxLevel) chain.push_back(&c);
    std::stable_sort(chain.begin(), chain.end(), [](auto* a, auto* b) { return a->level < b->level; });
    int tier = -1, step = 0, prevType = -1;
    for (size_t i = 0; i < chain.size(); ++i) {
        const game::TurretData* t = find(chain[i]->turretId);
        const int ty = t ? t->type : -1;
        if (ty != prevType) {
            ++tier;
            step = 0;
        } else {
            ++step;
        }
        prevType = ty;
        if (chain[i]->turretId == turretId)
            return Make(type, tier, step, barrels, static_cast<int>(i), static_cast<int>(chain.size()));
    }
    return Award(type, barrels);
}

TurretLook TurretLook::Of(int turretId) {
    return Of(turretId, game::UI_Config::turretConfig, game::UI_Config::compoundLevelConfig);
}

} // namespace content
