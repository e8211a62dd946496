/*
 * Exchanges jewels for a pack of jewels. Init shows the pack size and the price, and a click takes
 * the price first, then reports the purchase and credits the pack through the open shop or
 * directly.
 */
#include "game/rewards/UI_Shop_Item_BuyJewel_1.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/UI_Shop.h"
#include "game/screens/UI_Top.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_Shop_Item_BuyJewel_1::Awake() {
    engine::UiBinder b(gameObject(), "UI_Shop_Item_BuyJewel_1");
    b.Bind(m_Add_JewelNum_Text, "m_Add_JewelNum_Text");
    m_JewelBuy_Btn = &b.Element("m_JewelBuy_Btn");
    b.Bind(m_JewelPrice_Text, "m_JewelPrice_Text");
    BindClick(m_JewelBuy_Btn, [this] { OnClick_JewelBuy_Btn(); });
}

void UI_Shop_Item_BuyJewel_1::OnEnable() { Init(); }

void UI_Shop_Item_BuyJewel_1::Init() {
    if (m_Add_JewelNum_Text)
        m_Add_JewelNum_Text->SetText(UI_Config::OnNumConversions(static_cast<double>(addJewelNum), 2));
    if (m_JewelPrice_Text)
        m_JewelPrice_Text->SetText(UI_Config::OnNumConversions(static_cast<double>(jewelBuyPrice), 2));
}

void UI_Shop_Item_BuyJewel_1::OnClick_JewelBuy_Btn() {
    // Without the top bar there is nothing to take the price from, so the click does nothing. The
    // payment must succeed before the report and the credit.
    if (!UI_Top::instance || !UI_Top::instance->SubJewel(jewelBuyPrice)) return;
    // Bought with jewels, not claimed for free: its own parameter, so free claims stay countable.
    StatisticData::OnStatistic_BuyJewelSum("Shop_BuyJewel_" + std::to_string(id), addJewelNum);
    // The shop method credits the jewels itself, so adding them here as well would pay twice.
    if (UI_Shop::instance) UI_Shop::instance->OnShop_BuyFreeJewel(id, std::to_string(addJewelNum));
    else UserData::AddJewel(addJewelNum);
}

} // namespace game
