/*
 * Shows the saved jewel balance, applies the sound setting and runs the free-jewel button.
 * UserData holds the balance and jewelSum remembers what was last written on screen, so a change
 * made elsewhere is noticed in FixedUpdate and written then. A free-jewel claim goes from the
 * click through a rewarded advert to the parameterless OnAddJewel, which starts the cool time. The
 * same per-step update then counts that time down and afterwards polls for the next advert.
 */
#include "game/screens/UI_Top.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/battle/Game.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/screens/UIAwardPanel.h"
#include "game/rewards/UI_PromptFreeBuy.h"
#include "game/screens/UI_Prompt.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_Top* UI_Top::instance = nullptr;

namespace {
// A scene without an advert service counts as not ready, so callers may use GameAdvert::instance
// after a true result.
bool AdvertReady() { return GameAdvert::instance && GameAdvert::instance->IsLookAD(); }
} // namespace

void UI_Top::Awake() {
    instance = this;
    BindClick(m_Sound_Btn_Obj, [this] { OnClick_Sound_Btn(); });
    BindClick(m_SignIn_Btn_Obj, [this] { OnClick_SignIn_Btn(); });
    BindClick(m_AddJewel_Btn_Obj, [this] { OnClick_AddJewel_Btn(); });
    // The cool time lives only in these fields, so a newly created bar starts with none running.
    isDraw = false;
    CurCoolTime = 0;
    if (m_AddJewel_CoolTime_Text) SetShown(&m_AddJewel_CoolTime_Text->gameObject(), false);
}

void UI_Top::OnDestroy() {
    // Cleared only while it still points here, so a bar destroyed late leaves its successor
    // registered.
    if (instance == this) instance = nullptr;
}

void UI_Top::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_Top::Init() {
    OnInit_Sound();
    OnJewelInit();
}

void UI_Top::FixedUpdate() {
    OnUpdate_ShowJewel();
    OnUpdate_IsCanAddJewel();
}

void UI_Top::WriteJewel() {
    // Recorded even without a text object; otherwise OnUpdate_ShowJewel would see a difference on
    // every step.
    jewelSum = UserData::GetJewelValue();
    if (m_Jewel_Num_Text) m_Jewel_Num_Text->SetText(UI_Config::OnNumConversions(jewelSum, 2));
}

void UI_Top::OnUpdate_ShowJewel() {
    if (!Game::instance || !Game::instance->isMain) return;
    if (UserData::GetJewelValue() != jewelSum) WriteJewel();
}

void UI_Top::OnJewelInit() {
    SetShown(m_Jewel_Obj, true);
    // Adding 0 leaves the balance alone and reuses the visible-counter rewrite.
    OnAddJewel(0);
}

void UI_Top::OnAddJewel(double n) {
    UserData::AddJewel(n);
    // A hidden counter is skipped and jewelSum keeps the old value, by which OnUpdate_ShowJewel
    // later finds the change.
    if (m_Jewel_Num_Text && m_Jewel_Num_Text->gameObject().activeInHierarchy()) WriteJewel();
}

bool UI_Top::SubJewel(double n) {
    if (UserData::SubJewel(n)) {
        if (m_Jewel_Num_Text && m_Jewel_Num_Text->gameObject().activeInHierarchy()) WriteJewel();
        return true;
    }
    if (Game::InTutorial()) return false;
    // With an advert ready the free-buy prompt offers the missing money; otherwise the message prompt.
    // Opened from the current panel, so that closing it goes back there (the shop stays current).
    if (AdvertReady()) {
        // If the opened panel is not a UI_PromptFreeBuy, the cast gives nullptr and the message
        // prompt below is used.
        if (auto* offer = dynamic_cast<UI_PromptFreeBuy*>(UIManager::OpenUI(UIID::UI_PromptFreeBuy, UIManager::CurUIID()))) {
            offer->Init(1);
            return false;
        }
    }
    UI_Prompt::Show(2);
    return false;
}

void UI_Top::OnInit_Sound() {
    bool on = UserData::IsOpenSound();
    engine::Platform::SetSoundOn(on);
    engine::Platform::SetMasterVolume(on ? 1.0f : 0.0f);
    size_t i = on ? 0 : 1;
    // With a sprite missing from the list the button keeps its present picture.
    if (m_Sound_Btn_Obj && i < m_Sound_Btn_Sprites.size())
        if (auto* img = m_Sound_Btn_Obj->GetComponent<engine::UiImage>()) img->sprite = m_Sound_Btn_Sprites[i];
}

void UI_Top::OnClick_Sound_Btn() {
    if (UserData::IsOpenSound())
        UserData::CloseSound();
    else
        UserData::OpenSound();
    // The setting is saved first because OnInit_Sound reads it back from UserData.
    OnInit_Sound();
}

void UI_Top::OnClick_SignIn_Btn() { UIManager::OpenUI(UIID::UI_SignIn, UIID::UI_None); }

void UI_Top::OnClick_AddJewel_Btn() {
    StatisticData::OnStatistic_OnClick_Button("MainAddJewel");
    // Checked before the advert, so a ready advert cannot cut the cool time short.
    if (isDraw) {
        UI_Prompt::Show(4);
    } else if (AdvertReady()) {
        GameAdvert::instance->ShowRequestRewardBasedVideo("Main_AddJewel", [this] { OnAddJewel(); });
    } else {
        UI_Prompt::Show(3);
    }
}

void UI_Top::OnAddJewel() {
    CurCoolTime = 0;
    isDraw = true;
    // Makes the polling start again after the cool time, since this claim used up the advert that
    // was found.
    isCanLook = false;
    // The jewels are added when the player confirms the gain panel.
    if (auto* gain = dynamic_cast<UIAwardPanel*>(UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None)))
        gain->Init(1, std::to_string(StaticData::mainAddJewelNum), 0, 0, true);
}

void UI_Top::OnUpdate_IsCanAddJewel() {
    float dt = engine::Time::deltaTime();
    if (isDraw) {
        SetShown(m_AddJewel_Effect_Img_Obj, false);
        CurCoolTime += dt;
        // With a cool time of 60 and 45 seconds counted, left is 15; at 0 or below the button
        // becomes usable again.
        float left = static_cast<float>(StaticData::mainAddJewelCoolTime) - CurCoolTime;
        engine::GameObject* coolText = m_AddJewel_CoolTime_Text ? &m_AddJewel_CoolTime_Text->gameObject() : nullptr;
        if (left <= 0) {
            SetShown(m_AddJewel_ADs_Img_Obj, true);
            SetShown(coolText, false);
            isDraw = false;
            CurCoolTime = 0;
        } else {
            SetShown(m_AddJewel_ADs_Img_Obj, false);
            SetShown(coolText, true);
            m_AddJewel_CoolTime_Text->SetText(UI_Config::GetTimeText_Minute(left));
        }
    } else if (!isCanLook) {
        // Polling stands still during the cool time and stops once an advert is found; a click
        // checks readiness again itself.
        refreshTime += dt;
        if (refreshTime >= 5) {
            refreshTime = 0;
            if (AdvertReady()) {
                isCanLook = true;
                SetShown(m_AddJewel_Effect_Img_Obj, true);
            } else {
                SetShown(m_AddJewel_Effect_Img_Obj, false);
            }
        }
    }
}

} // namespace game
