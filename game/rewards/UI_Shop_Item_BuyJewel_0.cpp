/*
 * Gives a fixed number of jewels for a watched advertisement. The stored taken mark decides
 * whether Init shows the button or the notice. The advert's callback sets that mark, reports the
 * jewels, credits them through the shop or directly, and refills the item if it still exists.
 */
#include "game/rewards/UI_Shop_Item_BuyJewel_0.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/UI_Shop.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_Shop_Item_BuyJewel_0::Awake() {
    engine::UiBinder b(gameObject(), "UI_Shop_Item_BuyJewel_0");
    b.Bind(m_Add_JewelNum_Text, "m_Add_JewelNum_Text");
    m_FreeDraw_Btn = &b.Element("m_FreeDraw_Btn");
    m_Taken_Obj = &b.Element("m_Taken_Obj");
    BindClick(m_FreeDraw_Btn, [this] { OnClick_FreeDraw_Btn(); });
}

void UI_Shop_Item_BuyJewel_0::OnEnable() { Init(); }

void UI_Shop_Item_BuyJewel_0::Init() {
    if (m_Add_JewelNum_Text) m_Add_JewelNum_Text->SetText(UI_Config::OnNumConversions(static_cast<double>(jewelNum), 2));
    const bool taken = UserData::GetShop_FreeBuy_Jewel(id) == 1;
    SetShown(m_FreeDraw_Btn, !taken);
    SetShown(m_Taken_Obj, taken);
}

void UI_Shop_Item_BuyJewel_0::OnClick_FreeDraw_Btn() {
    if (!GameAdvert::instance || UserData::GetShop_FreeBuy_Jewel(id) == 1) return;
    const int itemId = id;
    const int num = jewelNum;
    engine::Weak<engine::GameObject> self(&gameObject());
    // The advert's name carries item and amount: item 2 with 10 jewels asks for
    // "Shop_FreeJewel_2_10". The statistic below leaves the amount out of its name and passes it
    // separately.
    GameAdvert::instance->ShowRequestRewardBasedVideo(
        "Shop_FreeJewel_" + std::to_string(itemId) + "_" + std::to_string(num), [self, itemId, num] {
            // A second callback for the same item stops here, because the first one has already
            // set the mark.
            if (UserData::GetShop_FreeBuy_Jewel(itemId) == 1) return;
            UserData::SetShop_FreeBuy_Jewel(itemId, 1);
            StatisticData::OnStatistic_GetJewelSum("Shop_FreeJewel_" + std::to_string(itemId), num);
            // Exactly one branch credits the jewels: the shop does it together with its flying
            // icons, and without a shop they are added directly.
            if (UI_Shop::instance) UI_Shop::instance->OnShop_BuyFreeJewel(itemId, std::to_string(num));
            else UserData::AddJewel(num);
            if (engine::GameObject* o = self.Get())
                if (auto* item = o->GetComponent<UI_Shop_Item_BuyJewel_0>()) item->Init();
        });
}

} // namespace game
