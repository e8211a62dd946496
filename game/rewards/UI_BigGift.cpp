/*
 * Draws one weighted gift from the list chosen by the ui type, shows it with its claim buttons and
 * hands it over once. Init does the drawing and fills the members that later clicks read. The
 * draw, advert and jewel buttons all lead to OnBuy, the last two through a callback given to
 * GiftOffer. The index id doubles as the claim state, with -1 meaning nothing is left to claim.
 * OnBuy passes the gift to the gain panel, or straight to GameAward if no such panel opens, and
 * then closes this one.
 */
#include "game/rewards/UI_BigGift.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/data/ConfigData.h"
#include "game/data/GameTools.h"
#include "game/data/UI_Config.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/GiftOffer.h"
#include "game/screens/UIAwardPanel.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_BigGift* UI_BigGift::instance = nullptr;

namespace {
// A type other than 2 falls back to the Super list. Init makes the same choice when it builds the
// odds, and the two must agree, because the id drawn from those odds indexes this list.
const std::vector<FreeGiftData>& ListOf(int uiType) {
    return uiType == 2 ? UI_Config::freeGiftConfig.freeGifts_UFO : UI_Config::freeGiftConfig.freeGifts_Super;
}
} // namespace

void UI_BigGift::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_BigGift");
    m_FreeItem_Obj = &b.Element("m_FreeItem_Obj");
    b.Bind(m_FreeItem_Img_Obj, "m_FreeItem_Img_Obj");
    b.Bind(m_FreeItem_Num_Obj, "m_FreeItem_Num_Obj");
    b.Bind(m_Title_Obj, "m_Title_Obj");
    b.Bind(m_Item_Img_Obj, "m_Item_Img_Obj");
    b.Bind(m_Info_Obj, "m_Info_Obj");
    m_FreeBuy_Btn = &b.Element("m_FreeBuy_Btn");
    m_JewelBuy_Btn = &b.Element("m_JewelBuy_Btn");
    m_Draw_Btn = &b.Element("m_Draw_Btn");
    m_Return_Btn = &b.Element("m_Return_Btn");
    b.TryBind(m_Hint, "Hint");
    // The layout height is read before ShowHint first moves the hint; read later, it could be the
    // extra item's place instead.
    if (m_Hint) hintY = m_Hint->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    b.Get<engine::Button>("m_FreeBuy_Btn").onClick.AddListener([this] { OnClick_FreeBuy_Btn(); });
    b.Get<engine::Button>("m_JewelBuy_Btn").onClick.AddListener([this] { OnClick_JewelBuy_Btn(); });
    b.Get<engine::Button>("m_Draw_Btn").onClick.AddListener([this] { OnClick_Draw_Btn(); });
    b.Get<engine::Button>("m_Return_Btn").onClick.AddListener([this] { OnClick_Return_Btn(); });
}

void UI_BigGift::OnDestroy() {
    // Another panel may have taken over the pointer since, so it is cleared only by its current
    // holder.
    if (instance == this) instance = nullptr;
}

// Both variants fill the same itemDic and odds. Weights 10 and 30, for example, give the running
// sums 10 and 40 and a total of 40.
void UI_BigGift::OnStart_1() { GiftOffer::BuildOdds(UI_Config::freeGiftConfig.freeGifts_Super, itemDic, odds); }
void UI_BigGift::OnStart_2() { GiftOffer::BuildOdds(UI_Config::freeGiftConfig.freeGifts_UFO, itemDic, odds); }

// An empty text, a text that does not parse, "0" and a negative amount all count as no extra item.
bool UI_BigGift::HasFreeItem() const {
    double v = 0;
    return !freeNum.empty() && GameTools::TryParseDouble(freeNum, v) && v > 0;
}

void UI_BigGift::Init(int _uitype) {
    UIType = _uitype;
    if (UIType == 2)
        OnStart_2();
    else
        OnStart_1();
    const auto& list = ListOf(UIType);
    id = GiftOffer::Draw(itemDic, odds);
    if (id < 0 || id >= static_cast<int>(list.size())) {
        // A list with nothing to draw (the validator reports it): the panel offers nothing but closing.
        id = -1;
        type = -1;
        num.clear();
        // The empty text makes HasFreeItem false, so a freeType left from an earlier gift is not
        // used.
        freeNum.clear();
        jewelNum = 0;
        GiftOffer::SetButtons(m_Draw_Btn, m_FreeBuy_Btn, m_JewelBuy_Btn, -1, 0);
        ShowHint(-1);
        SetShown(m_FreeItem_Obj, false);
        SetShown(&m_Item_Img_Obj->gameObject(), false);
        m_Info_Obj->SetText("");
        return;
    }
    const FreeGiftData& gift = list[static_cast<size_t>(id)];
    type = gift.type;
    num = gift.num;
    jewelNum = gift.jewelPrice;
    freeType = gift.freeType;
    freeNum = gift.freeNum;
    // The extra item's visibility must be settled before ShowHint runs, which reads it to choose
    // the hint's height.
    if (HasFreeItem()) {
        SetShown(m_FreeItem_Obj, true);
        if (GameAward::instance) GameAward::instance->OnShowAward_0(m_FreeItem_Img_Obj, m_FreeItem_Num_Obj, freeType, freeNum);
    } else {
        SetShown(m_FreeItem_Obj, false);
    }
    GiftOffer::SetButtons(m_Draw_Btn, m_FreeBuy_Btn, m_JewelBuy_Btn, gift.drawType, gift.jewelPrice);
    // The hint names only the claims that are on offer.
    int hint = gift.drawType;
    // Without a price, draw type 2 has no claim left to name and becomes -1, which hides the hint,
    // while type 3 drops to 1. Types 0 and 1 stay as they are.
    if (gift.jewelPrice <= 0) hint = hint == 2 ? -1 : hint == 3 ? 1 : hint;
    ShowHint(hint);
    m_Title_Obj->SetText(UI_Config::GetTxt(gift.title));
    GiftOffer::ShowItem(m_Item_Img_Obj, m_Info_Obj, type, num, gift.info);
}

void UI_BigGift::ShowHint(int drawType) {
    if (!m_Hint) return;
    const bool shown = drawType >= 0 && drawType <= 3;
    SetShown(&m_Hint->gameObject(), shown);
    if (!shown) return;
    m_Hint->SetText(UI_Config::GetTxt("txt_giftpanel_hint_" + std::to_string(drawType)));
    // Without an extra item the hint takes its place, under the description.
    auto* rt = m_Hint->gameObject().GetComponent<engine::RectTransform>();
    const float y = m_FreeItem_Obj->activeSelf() ? hintY
                                                 : m_FreeItem_Obj->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

void UI_BigGift::OnClick_Draw_Btn() { OnBuy(); }

// OnBuy reads the gift when the callback runs, not when the button is pressed, and drops the call
// if id is -1 by then.
void UI_BigGift::OnClick_FreeBuy_Btn() { GiftOffer::ClaimForAdvert(type, [this] { OnBuy(); }); }

void UI_BigGift::OnClick_JewelBuy_Btn() { GiftOffer::ClaimForJewels(jewelNum, [this] { OnBuy(); }); }

void UI_BigGift::OnBuy() {
    if (id < 0) return;
    const int t = type;
    const std::string n = num;
    // The extra item is promised on the card, so it comes with the gift, flying from its own picture.
    if (HasFreeItem() && GameAward::instance)
        GameAward::instance->OnAddAwardAnim(freeType, freeNum, GameAward::UiPoint(m_FreeItem_Img_Obj->gameObject()));
    id = -1; // one claim per gift, whatever the buttons are pressed
    // The cast gives null when no panel opens and also when the opened one is not a UIAwardPanel;
    // the gift then flies straight from its picture. The last argument makes the gain panel wait
    // for its confirm button.
    if (auto* gain = dynamic_cast<UIAwardPanel*>(UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None)))
        gain->Init(t, n, 0, 0, true);
    else if (GameAward::instance)
        GameAward::instance->OnAddAwardAnim(t, n, GameAward::UiPoint(m_Item_Img_Obj->gameObject()));
    OnClick_Return_Btn();
}

void UI_BigGift::OnClick_Return_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
