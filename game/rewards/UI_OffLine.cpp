/*
 * Pays gold for the time the player was away. Init turns the stored stamp into seconds, multiplies
 * them by the gold rate and keeps the result in goldNum, which the button handlers read later, so
 * it must run before a button is pressed. Both payouts renew the stamp before OpenGain hands the
 * amount to the gain panel, so the next absence is counted from that moment.
 */
#include "game/rewards/UI_OffLine.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/SafeMath.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UIAwardPanel.h"
#include "game/screens/UI_Main.h"
#include "game/services/AdvertPlacement.h"
#include "game/services/GameAdvert.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_OffLine* UI_OffLine::instance = nullptr;

void UI_OffLine::Awake() {
    instance = this;
    BindClick(m_Draw_Btn_Obj, [this] { OnClick_Draw_Btn(); });
    // Leaving this way still pays the single amount: closing renews the stamp, so the absence
    // would otherwise be lost.
    BindClick(m_Return_Btn_Obj, [this] { OnClick_Draw_Btn(); });
    BindClick(m_DoubleDraw_Btn_Obj, [this] { OnClick_DoubleDraw_Btn(); });
}

void UI_OffLine::OnDestroy() {
    // The comparison keeps the registration of a newer panel when an older one is destroyed after
    // it.
    if (instance == this) instance = nullptr;
}

void UI_OffLine::Init(int /*_type*/) {
    SetShown(m_Award_Obj_1, true);
    SetShown(m_Award_Obj_2, true);
    compoundMaxOffLine = offline_VIP_Var * StaticData::compoundMaxOffLine;
    createGold = UI_Config::GetOfflineGold();

    const bool festival = UserData::IsFestivalMode();
    if (GameAward* award = GameAward::instance) {
        const auto& row1 = festival ? award->m_Award_Sprites_2 : award->m_Award_Sprites;
        if (m_GoldAward_Img_1 && row1.size() > 2) m_GoldAward_Img_1->sprite = row1[2];
        const size_t pile = festival ? 1 : 0;
        if (m_GoldAward_Img_2 && pile < award->m_MaxGold_Sprites.size())
            m_GoldAward_Img_2->sprite = award->m_MaxGold_Sprites[pile];
    }

    // A clock set back puts the stamp ahead of now; that absence is paid as the cap.
    const int away = UI_Config::GetTimeDifference(UserData::GetTodayTime(UI_Main::OffLineKey()));
    // With a cap of 7200, an absence of 600 stays 600, while 9000 and -50 both become 7200 and the
    // notice shows 2 hours. A negative value has to be replaced before the cast, which would turn
    // it into a huge unsigned number.
    const bool capped = away < 0 || away > compoundMaxOffLine;
    offLineTime = static_cast<uint64_t>(capped ? compoundMaxOffLine : away);
    if (m_Info_Obj) {
        SetShown(m_Info_Obj, capped);
        if (auto* t = m_Info_Obj->GetComponent<engine::Text>(); t && capped)
            t->SetText(UI_Config::Replace(UI_Config::GetTxt(m_Info_Obj->name()), "%n",
                                          std::to_string(compoundMaxOffLine / 3600)));
    }

    // 600 seconds at a rate of 50 give 30000, and the second text shows 60000.
    goldNum = SafeMath::SatMul(offLineTime, createGold);
    if (m_AwardNum_Text_1) m_AwardNum_Text_1->SetText("+" + UI_Config::OnNumConversions(goldNum, 2));
    if (m_AwardNum_Text_2)
        m_AwardNum_Text_2->SetText("+" + UI_Config::OnNumConversions(SafeMath::SatMul(goldNum, 2), 2));
    SetShown(m_DoubleDraw_Btn_Obj, true);
}

void UI_OffLine::OpenGain(uint64_t gold) {
    if (auto* gain = dynamic_cast<UIAwardPanel*>(UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None)))
        gain->Init(0, std::to_string(gold), 0, 0, true);
}

void UI_OffLine::OnClick_Draw_Btn() {
    // Read before closing, so nothing that the close sets off can change the amount handed over.
    const uint64_t gold = goldNum;
    OnClick_Return_Btn();
    OpenGain(gold);
}

void UI_OffLine::OnClick_DoubleDraw_Btn() {
    // Without an advert the service shows the no-advert prompt and the panel stays open.
    if (GameAdvert* ads = GameAdvert::instance)
        ads->ShowRequestRewardBasedVideo(AdvertPlacement::offline_Double, [this] { OnDoubleDraw(); });
}

void UI_OffLine::OnDoubleDraw() {
    const uint64_t gold = SafeMath::SatMul(goldNum, 2);
    // The advert was watched: it pays even if the panel went away meanwhile (a mode switch closes
    // every panel), without running the opening sequence a second time.
    if (gameObject().activeSelf())
        OnClick_Return_Btn();
    else
        UserData::SetTodayTime(UI_Main::OffLineKey());
    OpenGain(gold);
}

// Closing path shared by both payouts. It grants nothing itself; the caller opens the gain panel
// afterwards.
void UI_OffLine::OnClick_Return_Btn() {
    UserData::SetTodayTime(UI_Main::OffLineKey());
    if (UI_Main* main = UI_Main::instance) main->OnEveryDayFirstGame();
    UIManager::CloseUI(&gameObject());
}

} // namespace game
