// Buying turrets: the buy level, price and gift levels that follow from the mode's highest level, the
// buy itself, the board-full refusal and the festival turret.
#include "engine/core/Log.h"
#include "game/battle/Game.h"
#include "engine/core/Random.h"
#include "game/board/Compound_Item.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/screens/UI_Bottom.h"
#include "game/rewards/UI_FreeUpgradeTurret.h"
#include "game/screens/UI_Prompt.h"
#include "game/ui/UIManager.h"

#include <charconv>
#include <exception>
#include <string>

namespace game {

namespace {

// The whole text must be a number that fits 64 bits. "12a" is refused because parsing stops before
// the a, and a value too large is refused through ec.
bool ParsePrice(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

void Game::OnInit_BuyPrice() {
    const bool festival = UserData::IsFestivalMode();
    const int top = festival ? UserData::GetTurretCompoundLevel_2() : UserData::GetTurretCompoundLevel();
    // The records are read again only when the mode's highest level differs from the last one
    // used; the price further down is worked out on every call, because the number bought keeps
    // growing.
    if (top != curMaxLevel) {
        const CompoundLevelData* rec = UI_Config::GetCompoundLevelData(top);
        if (!rec) {
            engine::Log::Error(StaticData::CompoundLevelUrl, ": no record for the highest turret level ", top,
                               ", so the buy button keeps its level and price");
        } else {
            // Set only once the record is found, so a missing record is looked up again on the
            // next call.
            curMaxLevel = top;
            curBuyLevel = rec->showBuyLevel;
            freeGiftLevels = rec->freeGiftLevels;
            advertGiftLevels = rec->advertGiftLevels;
            // Both modes take the condition of their own top record, so the condition a player meets is
            // always the one of the mode being played.
            compoundType = rec->compoundType;
            compoundTypeInfo = rec->compoundTypeInfo;
            // Sprite and price are cleared first, so a failed lookup does not show those of the
            // former buy level.
            turretSprite = engine::Sprite{};
            basicPrice = 0;
            const CompoundLevelData* buy = UI_Config::GetCompoundLevelData(curBuyLevel);
            if (!buy) {
                engine::Log::Error(StaticData::CompoundLevelUrl, ": level ", top, " field showBuyLevel names level ",
                                   curBuyLevel, ", which has no record");
            } else {
                if (const TurretData* td = UI_Config::GetTurretData(buy->turretId)) {
                    try {
                        turretSprite = UI_Config::LoadSprite(td->sprite);
                    } catch (const std::exception& e) {
                        engine::Log::Warn(StaticData::TurretUrl, ": turret ", td->id, " field sprite: ", e.what());
                    }
                } else {
                    engine::Log::Error(StaticData::CompoundLevelUrl, ": level ", curBuyLevel, " field turretId names turret ",
                                       buy->turretId, ", which ", StaticData::TurretUrl, " does not have");
                }
                if (!ParsePrice(buy->buyprice, basicPrice))
                    engine::Log::Error(StaticData::CompoundLevelUrl, ": level ", curBuyLevel, " field buyprice \"",
                                       buy->buyprice, "\" is no unsigned decimal integer");
            }
        }
    }
    // Purchases are counted per level and per mode, so a new buy level brings its own count into
    // the price.
    const int bought = festival ? UserData::GetBuyLevelSum_2(curBuyLevel) : UserData::GetBuyLevelSum(curBuyLevel);
    // A negative count is raised to 0 before the cast; -1 would otherwise become the largest
    // 64-bit number.
    buyPrice = UI_Config::GetBuyPrice(basicPrice, static_cast<uint64_t>(bought < 0 ? 0 : bought));
    if (UI_Bottom::instance) UI_Bottom::instance->OnBuyPriceInit();
}

// Only asks and explains a refusal; it reserves no slot, so the later placement looks for one
// again.
bool Game::OnIsBuyTurret() {
    if (GetFirstFreeItem()) return true;
    UI_Prompt::Show(0);
    return false;
}

// The purchase is counted before the turret is placed, and nothing is charged here.
void Game::OnBuyTurret(int _level, int type) {
    if (UserData::IsFestivalMode())
        UserData::AddBuyLevelSum_2(_level);
    else
        UserData::AddBuyLevelSum(_level);
    OnIsOpen_FreeUpdateGift(_level, type);
}

void Game::OnIsOpen_FreeUpdateGift(int _level, int /*_type*/) {
    Compound_Item* slot = GetFirstFreeItem();
    if (!slot) {
        engine::Log::Warn("a turret of level ", _level, " was bought with no free slot on the board");
        return;
    }
    // Each placed purchase adds a random step to a counter that brings on the free upgrade offer.
    // With a sum of 10 and the counter at 8, a step of 3 reaches 11 and the offer opens.
    isOpen += engine::Random::Shared().Range(StaticData::freeUpdateTurret_MinVar, StaticData::freeUpdateTurret_MaxVar);
    // The turret is created before the offer opens, because the offer is given this slot and the
    // level standing in it.
    slot->IsCreateTurret(_level);
    // A turret at the top of the chain has nothing higher to become; the counter waits for a lower buy.
    if (isOpen < StaticData::freeUpdateTurret_Sum || _level >= UI_Config::compoundLevelConfig.maxLevel) return;
    // The counter restarts at 0, so what exceeded the sum is not carried over.
    isOpen = 0;
    // The cast gives null both when no panel opened and when it is of another type; the bought
    // turret then simply stays as it is.
    if (auto* offer = dynamic_cast<UI_FreeUpgradeTurret*>(UIManager::OpenUI(UIID::UI_FreeUpgradeTurret, UIID::UI_None)))
        offer->Init(_level, slot);
}

void Game::OnCreateFestivalTurret(int _level) {
    // Type 5 puts the level into the ordinary box, so the turret arrives as a gift to be opened.
    // With a full board nothing happens.
    if (Compound_Item* slot = GetFirstFreeItem()) slot->OnCreateGift(std::to_string(_level), 5);
}

} // namespace game
