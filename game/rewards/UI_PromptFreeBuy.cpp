/*
 * Offers gold or jewels in return for a rewarded advert. Init picks today's offer, works out
 * buyNum and starts IOpen, which reveals the parts step by step. When the advert pays, OnFreeDraw
 * sends icons flying, books the credit and closes the prompt shortly after. The granted flag
 * limits this to one payout per opening, and Init clears it.
 */
#include "game/rewards/UI_PromptFreeBuy.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/data/GameTools.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Top.h"
#include "game/services/GameAdvert.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

#include <limits>

namespace game {

UI_PromptFreeBuy* UI_PromptFreeBuy::instance = nullptr;

void UI_PromptFreeBuy::Awake() {
    instance = this;
    // The elements are looked up by name here, so this has to come before the clicks are bound to
    // them.
    engine::UiBinder b(gameObject(), "UI_PromptFreeBuy");
    m_Dialogue_Obj = &b.Element("m_Dialogue_Obj");
    b.Bind(m_Dialogue_Info_Text, "m_Dialogue_Info_Text");
    m_Item_Obj = &b.Element("m_Item_Obj");
    b.Bind(m_AwardImg_Obj, "m_AwardImg_Obj");
    b.Bind(m_Num_Text, "m_Num_Text");
    m_Btn_List_Obj = &b.Element("m_Btn_List_Obj");
    m_FreeDraw_Btn_Obj = &b.Element("m_FreeDraw_Btn_Obj");
    m_Retrun_Btn_Obj = &b.Element("m_Retrun_Btn_Obj");
    m_Panel_Obj = &b.Element("m_Panel_Obj");
    BindClick(m_FreeDraw_Btn_Obj, [this] { OnClick_FreeDraw_Btn(); });
    BindClick(m_Retrun_Btn_Obj, [this] { OnClick_Retrun_Btn(); });
}

void UI_PromptFreeBuy::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_PromptFreeBuy::Init(int _type) {
    // Everything starts hidden because IOpen shows the parts one after another; what stays visible
    // here would appear too early.
    SetShown(m_Panel_Obj, false);
    if (m_Dialogue_Info_Text) SetShown(&m_Dialogue_Info_Text->gameObject(), false);
    SetShown(m_Dialogue_Obj, false);
    SetShown(m_Item_Obj, false);
    if (m_Btn_List_Obj)
        for (engine::GameObject* c : m_Btn_List_Obj->children()) SetShown(c, false);
    SetShown(m_Retrun_Btn_Obj, false);
    type = _type;
    granted = false;

    const bool festival = UserData::IsFestivalMode();
    const std::vector<ShopData>* list = nullptr;
    size_t icon = 0;
    std::string info;
    const GameAward* award = GameAward::instance;
    const std::vector<engine::Sprite>* sprites = award ? &award->m_Award_Sprites : nullptr;
    // Kind 1 is the jewel offer; any other value is handled as gold.
    if (_type == 1) {
        icon = 1;
        info = "txt_prompt_freebuy_info_1";
        list = &UI_Config::shopConfig.freejewel;
    } else {
        if (festival && award) sprites = &award->m_Award_Sprites_2;
        info = festival ? "txt_prompt_freebuy_info_5" : "txt_prompt_freebuy_info_0";
        list = &UI_Config::shopConfig.freegold;
    }
    if (sprites && icon < sprites->size() && m_AwardImg_Obj) m_AwardImg_Obj->sprite = (*sprites)[icon];
    if (m_Dialogue_Info_Text) m_Dialogue_Info_Text->SetText(UI_Config::GetTxt(info));

    // The last offer not taken today; all taken gives the first.
    const ShopData* offer = list->empty() ? nullptr : &list->front();
    // Walks from the back: with offers 1, 2 and 3 and only 3 taken, offer 2 is chosen.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        bool taken = _type == 1 ? UserData::GetShop_FreeBuy_Jewel(it->id) == 1 : UserData::GetShop_FreeBuy_Gold(it->id) == 1;
        if (!taken) {
            offer = &*it;
            break;
        }
    }
    id = offer ? offer->id : 0;
    uint64_t a = 0;
    // An empty list or an offer without an amount leaves a at 0, so buyNum is 0 and the advert
    // button stays hidden.
    if (offer && !offer->itemNums.empty()) GameTools::TryParseU64(offer->itemNums.front(), a);
    // Jewels are paid as listed, while gold is scaled by the current offline rate: 600 listed at a
    // rate of 50 pays 30000.
    buyNum = _type == 1 ? a : SafeMath::SatMul(a, UI_Config::GetOfflineGold());
    if (m_Num_Text) m_Num_Text->SetText("+ " + UI_Config::OnNumConversions(buyNum, 2));
    SetShown(m_FreeDraw_Btn_Obj, buyNum > 0);
    StartSequence(IOpen());
}

// Counted from the start, the panel shows at once, the dialogue box at 0.05 s, its text and the
// item at 0.3 s, and the return button at 0.4 s.
engine::Sequence UI_PromptFreeBuy::IOpen() {
    SetShown(m_Panel_Obj, true);
    co_await engine::Wait(0.05f);
    SetShown(m_Dialogue_Obj, true);
    co_await engine::Wait(0.25f);
    if (m_Dialogue_Info_Text) SetShown(&m_Dialogue_Info_Text->gameObject(), true);
    SetShown(m_Item_Obj, true);
    co_await engine::Wait(0.1f);
    SetShown(m_Retrun_Btn_Obj, true);
}

void UI_PromptFreeBuy::OnClick_FreeDraw_Btn() {
    if (!GameAdvert::instance || granted) return;
    GameAdvert::instance->ShowRequestRewardBasedVideo("PromptFreeBuy_" + std::to_string(type), [this] { OnFreeDraw(); });
}

void UI_PromptFreeBuy::OnFreeDraw() {
    if (granted) return;
    // Set before anything is paid, so a repeated callback ends at the check above.
    granted = true;
    SetShown(m_Panel_Obj, true);
    // Copied into locals because the credit may run after the prompt has closed or been set up
    // again; it must not read the members then.
    const int kind = type;
    const uint64_t num = buyNum;
    GameAward* award = GameAward::instance;
    if (award) {
        glm::vec3 from = m_Item_Obj ? GameAward::UiPoint(*m_Item_Obj) : glm::vec3(540, 960, 0);
        glm::vec3 to{};
        // Without a target the flight is skipped, but the credit below still happens.
        if (GameAward::GetTarget(kind == 1 ? 1 : 0, to)) {
            engine::Random& rnd = engine::Random::Shared();
            award->FlyIcons(kind == 1 ? 1 : 0, from, to, kind == 1 ? rnd.Range(5, 10) : rnd.Range(8, 15));
        }
    }
    // The advert has paid: the credit runs on the controller, so that closing the prompt during the
    // flight cannot lose it.
    auto credit = [kind, num] {
        if (kind == 1)
            UserData::AddJewel(static_cast<double>(num));
        else
            UI_Bottom::CreditGold(num);
    };
    // The controller delays the credit until the icons have flown for 0.2 s; without one there is
    // no flight and the amount is added at once.
    if (award)
        award->CreditLater(0.2f, credit);
    else
        credit();
    // The panel is passed as a parameter because a coroutine keeps its parameters in its own
    // frame. A capture would belong to the temporary lambda, which is gone once this statement
    // ends, before the wait is over.
    StartSequence([](UI_PromptFreeBuy* self) -> engine::Sequence {
        co_await engine::Wait(0.2f);
        SetShown(self->m_Panel_Obj, false);
        UIManager::CloseUI(&self->gameObject());
    }(this));
}

void UI_PromptFreeBuy::OnClick_Retrun_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
