// Placement names of rewarded adverts: what each asking button passes to ShowRequestRewardBasedVideo.
#pragma once
#include <string>

namespace game {

/// The name also keys the daily counters "DayLookADSum_" + name and "IsStatisticADSum_" + name and is
/// the "Advert" value of the advert reports, so callers take it from here rather than spelling it.
struct AdvertPlacement {
    /// New-level unlock: double reward (not during the tutorial).
    static constexpr const char* UnlockAward_DoubleDraw = "UnlockAward_DoubleDraw";
    /// Award box: collect.
    static constexpr const char* AwardBoxDraw = "AwardBoxDraw";
    /// Free turret upgrade: upgrade.
    static constexpr const char* UpdateEquip = "UpdateEquip";
    /// Offline earnings: double.
    static constexpr const char* offline_Double = "offline_Double";
    /// Lucky wheel: spin for an advert.
    static constexpr const char* FreeLotto = "FreeLotto";
    /// Top bar: free jewels.
    static constexpr const char* Main_AddJewel = "Main_AddJewel";

    /// Upgrades: free upgrade of one row.
    static std::string FreeUpgrade(int upgradeId) { return "FreeUpgrade_" + std::to_string(upgradeId); }
    /// Free-buy prompt: take the free offer.
    static std::string PromptFreeBuy(int promptType) { return "PromptFreeBuy_" + std::to_string(promptType); }
    /// Turret shop: free turret of that level.
    static std::string FreeBuyTurret(int turretLevel) { return "FreeBuyTurret_" + std::to_string(turretLevel); }
    /// Boost panel: free time of that boost kind.
    static std::string AddTime(int boostKind) { return "AddTime_" + std::to_string(boostKind); }
    /// Online award: the advert reward of a row.
    static std::string OnlineAward(int row) { return "OnlineAward_" + std::to_string(row); }
    /// Gift offer, on its own or after a won level (one family for both).
    static std::string BigGift(int giftType) { return "BigGift/giftType_" + std::to_string(giftType); }
    /// Shop: free gold of an item.
    static std::string Shop_FreeGold(int itemId) { return "Shop_FreeGold_" + std::to_string(itemId); }
    /// Shop: free jewels of an item and amount.
    static std::string Shop_FreeJewel(int itemId, int jewelAmount) {
        return "Shop_FreeJewel_" + std::to_string(itemId) + "_" + std::to_string(jewelAmount);
    }
};

} // namespace game
