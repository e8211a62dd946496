/*
 * Presents one turret level and sells it for gold, for jewels or for watching an advertisement.
 * Init resets the row, takes texts and prices from the level's own record, and lets the record of
 * the highest reached level decide which kind of sale applies. The click handlers depend on the
 * buyType and prices Init left behind. Paid purchases check the board before taking money, while
 * the free one checks again when the advertisement has finished.
 */
#include "game/rewards/UI_TurretShop_Item.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Top.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"

#include <climits>
#include <exception>

namespace game {

namespace {
// Tolerates an element that was not bound.
void Show(engine::Graphic* g, bool on) {
    if (g) SetShown(&g->gameObject(), on);
}
} // namespace

void UI_TurretShop_Item::Awake() {
    engine::UiBinder b(gameObject(), "UI_TurretShop_Item");
    b.Bind(m_Item_Img, "m_Item_Img");
    b.Bind(m_ItemShade_Img, "m_ItemShade_Img");
    b.Bind(m_Item_Level_Text, "m_Item_Level_Text");
    b.Bind(m_Item_Name_Text, "m_Item_Name_Text");
    b.Bind(m_Item_Info_Text, "m_Item_Info_Text");
    m_Expect_Info_Obj = &b.Element("m_Expect_Info_Obj");
    m_Unlock_Img_Obj = &b.Element("m_Unlock_Img_Obj");
    m_GoldBuy_Btn_Obj = &b.Element("m_GoldBuy_Btn_Obj");
    b.Bind(m_Gold_Img, "m_Gold_Img");
    b.Bind(m_GoldBuyPrice_Text, "m_GoldBuyPrice_Text");
    m_JewelBuy_Btn_Obj = &b.Element("m_JewelBuy_Btn_Obj");
    b.Bind(m_JewelBuyPrice_Text, "m_JewelBuyPrice_Text");
    m_FreeBuy_Btn_Obj = &b.Element("m_FreeBuy_Btn_Obj");
    BindClick(m_GoldBuy_Btn_Obj, [this] { OnClick_GoldBuy_Btn(); });
    BindClick(m_JewelBuy_Btn_Obj, [this] { OnClick_JewelBuy_Btn(); });
    BindClick(m_FreeBuy_Btn_Obj, [this] { OnClick_FreeBuy_Btn(); });
}

// Rows are reused for every opening, so everything optional is hidden first and only what fits the
// present state is shown again. Without this a row that was locked, or had a free offer, would
// keep its old buttons.
void UI_TurretShop_Item::Init(int _itemID, int _level) {
    Show(m_Item_Name_Text, false);
    Show(m_Item_Info_Text, false);
    SetShown(m_GoldBuy_Btn_Obj, false);
    SetShown(m_JewelBuy_Btn_Obj, false);
    SetShown(m_FreeBuy_Btn_Obj, false);
    Show(m_Item_Img, false);
    Show(m_ItemShade_Img, false);
    SetShown(m_Expect_Info_Obj, false);
    SetShown(m_Unlock_Img_Obj, false);
    level = _level;
    itemID = _itemID;
    buyType = 0;

    Show(m_Item_Name_Text, true);
    Show(m_Item_Info_Text, true);
    const CompoundLevelData* cl = UI_Config::GetCompoundLevelData(_level);
    const TurretData* T = cl ? UI_Config::GetTurretData(cl->turretId) : nullptr;
    if (T) {
        if (m_Item_Name_Text) m_Item_Name_Text->SetText(UI_Config::GetTxt(T->name));
        if (m_Item_Info_Text) m_Item_Info_Text->SetText(UI_Config::GetTxt(T->info));
        // turretID remembers whose picture is loaded, which spares a reload at each opening. It is
        // set only after LoadSprite succeeds, so a failed picture is tried again at the next Init.
        if (turretID != T->id && !T->sprite.empty()) {
            try {
                engine::Sprite s = UI_Config::LoadSprite(T->sprite);
                if (m_Item_Img) m_Item_Img->sprite = s;
                if (m_ItemShade_Img) m_ItemShade_Img->sprite = s;
                turretID = T->id;
            } catch (const std::exception&) {
                // No picture: the row keeps its plain icon plate.
            }
        }
    }
    if (m_Item_Level_Text) m_Item_Level_Text->SetText(UI_Config::GetTxt("txt_level_info") + std::to_string(_level));

    const int top = UserData::GetTurretCompoundLevel();
    // R belongs to the highest reached level and sets the sale limits; cl belongs to this row and
    // supplies its prices.
    const CompoundLevelData* R = UI_Config::GetCompoundLevelData(top);
    if (_level > top) {
        SetShown(m_Unlock_Img_Obj, true);
        Show(m_ItemShade_Img, true);
        buyType = 0;
    } else {
        Show(m_Item_Img, true);
        basicPrice = 0;
        jewelPrice = 0;
        if (cl) {
            GameTools::TryParseU64(cl->buyprice, basicPrice);
            jewelPrice = cl->buyprice2 > 0 ? static_cast<uint64_t>(cl->buyprice2) : 0;
        }
        // Must be set before OnShow_FreeBuy_Btn_Init compares it with the row's level. Without a
        // record it is 0, which matches no shop row because levels start at 1.
        freeBuyLevel = R ? R->freeBuyLevel : 0;
        // With buyLevel 3 and buyLevel2 5 in R, level 3 sells for gold, levels 4 and 5 for jewels
        // if they have a jewel price, and level 6 has no paid button even though it is unlocked.
        if (R && _level <= R->buyLevel) {
            SetShown(m_GoldBuy_Btn_Obj, true);
            buyType = 1;
        } else if (R && _level <= R->buyLevel2 && jewelPrice > 0) {
            SetShown(m_JewelBuy_Btn_Obj, true);
            buyType = 2;
        }
        OnShow_FreeBuy_Btn_Init();
    }
    OnBuyPriceInit();
}

int UI_TurretShop_Item::SecondsSinceFreeBuy() {
    std::string stamp = UserData::GetTodayTime("FreeBuy");
    // No stamp means no free buy yet; the largest int keeps the cool-down test from holding the
    // offer back.
    if (stamp.empty()) return INT_MAX;
    return UI_Config::GetTimeDifference(stamp);
}

// Runs after the paid buttons are chosen, because a due free offer replaces them on the one
// matching row. During the cool-down it returns early, leaving the paid button as chosen and the
// free one hidden by Init.
void UI_TurretShop_Item::OnShow_FreeBuy_Btn_Init() {
    if (SecondsSinceFreeBuy() < StaticData::freeBuyCoolTime) return;
    if (level == freeBuyLevel) {
        SetShown(m_GoldBuy_Btn_Obj, false);
        SetShown(m_JewelBuy_Btn_Obj, false);
        SetShown(m_FreeBuy_Btn_Obj, true);
    } else {
        SetShown(m_FreeBuy_Btn_Obj, false);
    }
}

void UI_TurretShop_Item::OnBuyPriceInit() {
    if (GameAward* a = GameAward::instance) {
        const auto& sprites = UserData::IsFestivalMode() ? a->m_Award_Sprites_2 : a->m_Award_Sprites;
        if (m_Gold_Img && !sprites.empty()) m_Gold_Img->sprite = sprites[0];
    }
    // The gold price depends on how many turrets of this level were bought, counted separately in
    // festival mode. A negative count is taken as 0, since the cast to unsigned would otherwise
    // turn it into a huge number.
    const int bought = UserData::IsFestivalMode() ? UserData::GetBuyLevelSum_2(level) : UserData::GetBuyLevelSum(level);
    buyPrice = UI_Config::GetBuyPrice(basicPrice, static_cast<uint64_t>(bought < 0 ? 0 : bought));
    if (m_GoldBuyPrice_Text) m_GoldBuyPrice_Text->SetText(UI_Config::OnNumConversions(buyPrice, 2));
    if (m_JewelBuyPrice_Text) m_JewelBuyPrice_Text->SetText(UI_Config::OnNumConversions(jewelPrice, 2));
}

void UI_TurretShop_Item::OnClick_GoldBuy_Btn() {
    Game* g = Game::instance;
    if (!g || buyType != 1 || !UI_Bottom::instance) return;
    // Asked before SubGold so that a refusal by the board costs nothing. A refused payment
    // likewise ends the press before any turret is handed out.
    if (!g->OnIsBuyTurret()) return;
    if (!UI_Bottom::instance->SubGold(buyPrice, "TurretShop")) return;
    StatisticData::OnStatistic_BuyTurretLevel_Sum(level);
    g->OnBuyTurret(level, 0);
    g->OnInit_BuyPrice();
    // The price follows the purchase count, so it is worked out again for the next press.
    OnBuyPriceInit();
}

void UI_TurretShop_Item::OnClick_JewelBuy_Btn() {
    Game* g = Game::instance;
    // buyType 2 is set only with a jewel price above 0, so this path never sells for nothing.
    if (!g || buyType != 2 || !UI_Top::instance) return;
    if (!g->OnIsBuyTurret()) return;
    if (!UI_Top::instance->SubJewel(static_cast<double>(jewelPrice))) return;
    StatisticData::OnStatistic_BuyTurretLevel_Sum(level);
    OnBuyPriceInit();
    g->OnBuyTurret(level, 0);
}

void UI_TurretShop_Item::OnClick_FreeBuy_Btn() {
    Game* g = Game::instance;
    if (!g || !GameAdvert::instance) return;
    if (!g->OnIsBuyTurret()) return;
    // The advertisement may outlast the row. The callback holds a raw this, so it touches the row
    // only while the weak handle still finds its object.
    engine::Weak<engine::GameObject> self(&gameObject());
    GameAdvert::instance->ShowRequestRewardBasedVideo("FreeBuyTurret_" + std::to_string(level), [this, self] {
        if (self.Get()) OnFreeBuy();
    });
}

void UI_TurretShop_Item::OnFreeBuy() {
    Game* g = Game::instance;
    // A second advert for the same cool-down (two presses before the first paid) grants nothing more.
    if (!g || SecondsSinceFreeBuy() < StaticData::freeBuyCoolTime) return;
    // The board may have filled while the advert ran: the board-full prompt, and the free buy stays
    // offered instead of being spent on nothing.
    if (!g->GetFirstFreeItem()) {
        g->OnIsBuyTurret();
        return;
    }
    StatisticData::OnStatistic_BuyTurretLevel_Sum(level);
    g->OnBuyTurret(level, 0);
    // The stamp has to be written before Init runs, because Init reads it to decide on the free
    // button. In the other order the row would offer the free buy again.
    UserData::SetTodayTime("FreeBuy");
    Init(itemID, level);
}

} // namespace game
