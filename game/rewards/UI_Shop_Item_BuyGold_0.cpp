/*
 * Shows one gold offer and gives it out for a watched advertisement. Init fills the amount, the
 * pictures and the taken mark, both on showing and right before a claim. The advert's callback
 * marks the item as taken, hands the gold to the open shop or straight to the bar, and then
 * refills the item.
 */
#include "game/rewards/UI_Shop_Item_BuyGold_0.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_Shop.h"
#include "game/services/GameAdvert.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_Shop_Item_BuyGold_0::Awake() {
    engine::UiBinder b(gameObject(), "UI_Shop_Item_BuyGold_0");
    b.Bind(m_Add_GoldNum_Text, "m_Add_GoldNum_Text");
    b.Bind(m_GoldAward_Img, "m_GoldAward_Img");
    b.Bind(m_AddGold_Img, "m_AddGold_Img");
    m_FreeDraw_Btn = &b.Element("m_FreeDraw_Btn");
    m_Taken_Obj = &b.Element("m_Taken_Obj");
    BindClick(m_FreeDraw_Btn, [this] { OnClick_FreeDraw_Btn(); });
}

void UI_Shop_Item_BuyGold_0::OnEnable() { Init(); }

void UI_Shop_Item_BuyGold_0::Init() {
    // The amount is the product as decimal text: 3600 at a rate of 50 gives "180000".
    goldNum = std::to_string(SafeMath::SatMul(addOfflineTime, UI_Config::GetOfflineGold()));
    if (m_Add_GoldNum_Text) m_Add_GoldNum_Text->SetText(UI_Config::OnNumConversions(goldNum, 2));
    const bool festival = UserData::IsFestivalMode();
    // The festival picture needs two sprites in the list, the normal one needs one; with fewer,
    // the current picture stays.
    if (m_GoldAward_Img && m_GoldAward_Sprites.size() > (festival ? 1u : 0u))
        m_GoldAward_Img->sprite = m_GoldAward_Sprites[festival ? 1 : 0];
    if (const GameAward* a = GameAward::instance) {
        const auto& sprites = festival ? a->m_Award_Sprites_2 : a->m_Award_Sprites;
        if (m_AddGold_Img && !sprites.empty()) m_AddGold_Img->sprite = sprites[0];
    }
    const bool taken = UserData::GetShop_FreeBuy_Gold(id) == 1;
    SetShown(m_FreeDraw_Btn, !taken);
    SetShown(m_Taken_Obj, taken);
}

void UI_Shop_Item_BuyGold_0::OnClick_FreeDraw_Btn() {
    if (!GameAdvert::instance || UserData::GetShop_FreeBuy_Gold(id) == 1) return;
    // Refills first, so the amount captured below uses the current rate and matches the text on
    // screen.
    Init();
    const int itemId = id;
    const std::string num = goldNum;
    // The item may be gone when the advert ends, so the callback holds copies and a weak handle
    // instead of this.
    engine::Weak<engine::GameObject> self(&gameObject());
    GameAdvert::instance->ShowRequestRewardBasedVideo("Shop_FreeGold_" + std::to_string(itemId), [self, itemId, num] {
        // Checked again because an earlier callback may have claimed the item since the click.
        if (UserData::GetShop_FreeBuy_Gold(itemId) == 1) return;
        UserData::SetShop_FreeBuy_Gold(itemId, 1);
        if (UI_Shop::instance) UI_Shop::instance->OnShop_BuyFreeGold(itemId, num);
        else if (GameAward::instance) GameAward::AddGoldThroughBar(std::stoull(num));
        if (engine::GameObject* o = self.Get())
            if (auto* item = o->GetComponent<UI_Shop_Item_BuyGold_0>()) item->Init();
    });
}

} // namespace game
