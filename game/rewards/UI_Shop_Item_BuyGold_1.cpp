/*
 * Sells gold for jewels. Init works out the amount and shows it with the price; a click refills
 * the item, takes the jewels and passes the gold to the open shop, or straight to the bar when
 * there is none. There is no taken mark, so the item can be bought repeatedly.
 */
#include "game/rewards/UI_Shop_Item_BuyGold_1.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_Shop.h"
#include "game/screens/UI_Top.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_Shop_Item_BuyGold_1::Awake() {
    engine::UiBinder b(gameObject(), "UI_Shop_Item_BuyGold_1");
    b.Bind(m_Add_GoldNum_Text, "m_Add_GoldNum_Text");
    b.Bind(m_GoldAward_Img, "m_GoldAward_Img");
    b.Bind(m_AddGold_Img, "m_AddGold_Img");
    m_JewelBuy_Btn = &b.Element("m_JewelBuy_Btn");
    b.Bind(m_JewelPrice_Text, "m_JewelPrice_Text");
    BindClick(m_JewelBuy_Btn, [this] { OnClick_JewelBuy_Btn(); });
}

void UI_Shop_Item_BuyGold_1::OnEnable() { Init(); }

void UI_Shop_Item_BuyGold_1::Init() {
    // Gold is worth addOfflineTime units of the current rate: 7200 at a rate of 10 gives "72000".
    // The full number stays in goldNum for the grant, and only the label gets the converted form.
    goldNum = std::to_string(SafeMath::SatMul(addOfflineTime, UI_Config::GetOfflineGold()));
    if (m_Add_GoldNum_Text) m_Add_GoldNum_Text->SetText(UI_Config::OnNumConversions(goldNum, 2));
    if (m_JewelPrice_Text)
        m_JewelPrice_Text->SetText(UI_Config::OnNumConversions(static_cast<double>(jewelBuyPrice), 2));
    const bool festival = UserData::IsFestivalMode();
    if (m_GoldAward_Img && m_GoldAward_Sprites.size() > (festival ? 1u : 0u))
        m_GoldAward_Img->sprite = m_GoldAward_Sprites[festival ? 1 : 0];
    if (const GameAward* a = GameAward::instance) {
        const auto& sprites = festival ? a->m_Award_Sprites_2 : a->m_Award_Sprites;
        if (m_AddGold_Img && !sprites.empty()) m_AddGold_Img->sprite = sprites[0];
    }
}

void UI_Shop_Item_BuyGold_1::OnClick_JewelBuy_Btn() {
    if (!UI_Top::instance) return;
    // Must come before the payment, so the gold granted below is worked out at the current rate.
    Init();
    // A refused payment ends the click here, before anything is granted.
    if (!UI_Top::instance->SubJewel(jewelBuyPrice)) return;
    if (UI_Shop::instance) UI_Shop::instance->OnShop_BuyFreeGold(id, goldNum);
    else GameAward::AddGoldThroughBar(std::stoull(goldNum));
}

} // namespace game
