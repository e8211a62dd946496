/*
 * Offers one gift drawn from the win list and starts the next level when the panel closes. Awake
 * prepares the weights once; each opening draws an index into the same list and copies the gift's
 * type, amount and price. The three claim buttons all lead to OnBuy, which grants the gift and
 * closes. Starting the level belongs to ClosePanel, so declining the gift moves on too.
 */
#include "game/rewards/UI_SuccessGift.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/data/ConfigData.h"
#include "game/data/UI_Config.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/GiftOffer.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_SuccessGift* UI_SuccessGift::instance = nullptr;

void UI_SuccessGift::Awake() {
    instance = this;
    // Later draws use these weights with the list itself, so the win list must keep its order and
    // size after this.
    GiftOffer::BuildOdds(UI_Config::freeGiftConfig.freeGifts_Win, itemDic, odds);
    engine::UiBinder b(gameObject(), "UI_SuccessGift");
    m_Item_Obj = &b.Element("m_Item_Obj");
    b.Bind(m_Item_Img_Obj, "m_Item_Img_Obj");
    b.Bind(m_Info_Obj, "m_Info_Obj");
    m_FreeBuy_Btn = &b.Element("m_FreeBuy_Btn");
    m_JewelBuy_Btn = &b.Element("m_JewelBuy_Btn");
    m_Draw_Btn = &b.Element("m_Draw_Btn");
    m_Return_Btn = &b.Element("m_Return_Btn");
    b.Get<engine::Button>("m_FreeBuy_Btn").onClick.AddListener([this] { OnClick_FreeBuy_Btn(); });
    b.Get<engine::Button>("m_JewelBuy_Btn").onClick.AddListener([this] { OnClick_JewelBuy_Btn(); });
    b.Get<engine::Button>("m_Draw_Btn").onClick.AddListener([this] { OnClick_Draw_Btn(); });
    b.Get<engine::Button>("m_Return_Btn").onClick.AddListener([this] { OnClick_Return_Btn(); });
}

void UI_SuccessGift::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_SuccessGift::OpenPanel() {
    Init();
    isLevelPending = true;
    UIParent::OpenPanel();
}

void UI_SuccessGift::ClosePanel() {
    UIParent::ClosePanel();
    if (!isLevelPending) return;
    // Cleared before the level starts, so another close of the same opening can't start it again.
    isLevelPending = false;
    if (Game::instance) Game::instance->OnStartGame();
}

void UI_SuccessGift::Init() {
    const auto& list = UI_Config::freeGiftConfig.freeGifts_Win;
    id = GiftOffer::Draw(itemDic, odds);
    // An index outside the list counts as no gift: the fields are reset, the picture is hidden and
    // the text emptied. The id of -1 also makes OnBuy return without a grant.
    if (id < 0 || id >= static_cast<int>(list.size())) {
        id = -1;
        type = -1;
        num.clear();
        jewelNum = 0;
        GiftOffer::SetButtons(m_Draw_Btn, m_FreeBuy_Btn, m_JewelBuy_Btn, -1, 0);
        SetShown(&m_Item_Img_Obj->gameObject(), false);
        m_Info_Obj->SetText("");
        return;
    }
    const FreeGiftData& gift = list[static_cast<size_t>(id)];
    type = gift.type;
    num = gift.num;
    jewelNum = gift.jewelPrice;
    GiftOffer::SetButtons(m_Draw_Btn, m_FreeBuy_Btn, m_JewelBuy_Btn, gift.drawType, gift.jewelPrice);
    GiftOffer::ShowItem(m_Item_Img_Obj, m_Info_Obj, type, num, gift.info);
}

void UI_SuccessGift::OnClick_Draw_Btn() { OnBuy(); }

// OnBuy is handed over as the callback, so the claim itself is completed there for adverts and
// jewels alike.
void UI_SuccessGift::OnClick_FreeBuy_Btn() { GiftOffer::ClaimForAdvert(type, [this] { OnBuy(); }); }

void UI_SuccessGift::OnClick_JewelBuy_Btn() { GiftOffer::ClaimForJewels(jewelNum, [this] { OnBuy(); }); }

void UI_SuccessGift::OnBuy() {
    if (id < 0) return;
    // Marks the gift as spent before it is granted, so a second click or a late callback grants
    // nothing. Type and num keep their values for the grant below.
    id = -1;
    if (GameAward::instance) GameAward::instance->OnAddAwardAnim(type, num, GameAward::UiPoint(m_Item_Img_Obj->gameObject()));
    OnClick_Return_Btn();
}

void UI_SuccessGift::OnClick_Return_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
