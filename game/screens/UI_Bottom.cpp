/*
 * Keeps a gold counter in step with the saved balance, takes payments and arrivals, sells turrets
 * and switches between tab panels. Update compares the saved balance with curHasGold every frame,
 * so gold changed elsewhere reaches the counter too. Arrivals wait briefly in a sequence before
 * CreditGold saves them, while SubGold pays at once or opens an offer. The tab buttons share
 * openType: OpenTab closes the old tab before it records and opens the new one, and Init reads
 * openType to choose between the close and buy buttons.
 */
#include "game/screens/UI_Bottom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/battle/Game.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_PromptFreeBuy.h"
#include "game/screens/UI_Prompt.h"
#include "game/services/GameAdvert.h"
#include "game/services/GameSound.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_Bottom* UI_Bottom::instance = nullptr;

namespace {

// The counter and the price colour read the balance here, so after a mode switch the other
// currency's amount shows up as an ordinary change.
uint64_t SavedGold() { return UserData::IsFestivalMode() ? UserData::GetGold_2() : UserData::GetGold(); }

} // namespace

void UI_Bottom::Awake() {
    instance = this;
    BindClick(m_Upgrade_Btn_Obj, [this] { OnClick_Upgrade_Btn(); });
    BindClick(m_TurretShop_Btn_Obj, [this] { OnClick_TurretShop_Btn(); });
    BindClick(m_BuyTurret_Btn_Obj, [this] { OnClick_BuyTurret_Btn(); });
    BindClick(m_Achieve_Btn_Obj, [this] { OnClick_Achieve_Btn(); });
    BindClick(m_Shop_Btn_Obj, [this] { OnClick_Shop_Btn(); });
    BindClick(m_CloseUI_Btn_Obj, [this] { OnClick_CloseUI_Btn(); });
    BindClick(m_FestivalTask_Btn_Obj, [this] { OnClick_FestivalTask_Btn(); });
    BindClick(m_CloseFestival_Btn_Obj, [this] { OnClick_CloseFestival_Btn(); });
    SetShown(m_CloseUI_Btn_Obj, false);
}

// A newer bar that has already replaced the pointer keeps its registration.
void UI_Bottom::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Buttons, price and gold are brought up to date before the base class opens the bar.
void UI_Bottom::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_Bottom::Init() {
    UIID cur = UIManager::CurUIID();
    // A prompt over an open tab (the free-buy offer over the shop) keeps the tab's close button.
    bool tab = openType != OpenType::None || cur == UIID::UI_Upgrade || cur == UIID::UI_TurretShop ||
               cur == UIID::UI_Achieve || cur == UIID::UI_Shop || cur == UIID::UI_FestivalTask;
    SetShown(m_CloseUI_Btn_Obj, tab);
    SetShown(m_BuyTurret_Btn_Obj, !tab);
    OnBuyPriceInit();
    OnGoldInit();
    OnShowOpenType();
}

void UI_Bottom::OnBuyPriceInit() {
    if (GameAward* a = GameAward::instance) {
        const auto& sprites = UserData::IsFestivalMode() ? a->m_Award_Sprites_2 : a->m_Award_Sprites;
        // The first award sprite is the currency icon. With an empty list the old pictures stay,
        // and the icons are updated even when there is no controller.
        if (!sprites.empty()) {
            if (m_Gold_Img) m_Gold_Img->sprite = sprites[0];
            if (m_AddGold_Img) m_AddGold_Img->sprite = sprites[0];
            if (m_BuyPrice_Img) m_BuyPrice_Img->sprite = sprites[0];
        }
    }
    Game* g = Game::instance;
    if (!g) return;
    if (m_BuyTurret_Img && !g->turretSprite.path.empty()) m_BuyTurret_Img->sprite = g->turretSprite;
    if (m_BuyPrice_Text) m_BuyPrice_Text->SetText(UI_Config::OnNumConversions(g->buyPrice, 2));
    if (m_BuyTurretLevel_Text) m_BuyTurretLevel_Text->SetText(std::to_string(g->curBuyLevel));
    RefreshPriceColour();
}

void UI_Bottom::RefreshPriceColour() {
    // A price the player cannot pay yet reads in red, so a press that will fail is no surprise.
    if (!m_BuyPrice_Text || !Game::instance) return;
    // Strictly less: with a price of 100, a balance of 100 reads white and 99 reads red.
    bool short_ = SavedGold() < Game::instance->buyPrice;
    m_BuyPrice_Text->SetColor(short_ ? glm::vec4(1.0f, 0.55f, 0.5f, 1.0f) : glm::vec4(1.0f));
}

void UI_Bottom::OnGoldInit() {
    curHasGold = SavedGold();
    SetShown(m_Gold_Obj, true);
    if (m_GoldNum_Text) m_GoldNum_Text->SetText(UI_Config::OnNumConversions(curHasGold, 2));
    SetShown(m_AddGold_Obj, false);
}

void UI_Bottom::Update() {
    OnUpdate_ShowCurGold();
    OnUpdate_IsShowAddGold();
}

void UI_Bottom::FixedUpdate() { OnUpdate_IsShowRedDot(); }

void UI_Bottom::OnUpdate_ShowCurGold() {
    uint64_t g = SavedGold();
    // An unchanged balance ends here, which spares formatting the text every frame.
    if (g == curHasGold) return;
    curHasGold = g;
    if (m_GoldNum_Text) m_GoldNum_Text->SetText(UI_Config::OnNumConversions(curHasGold, 2));
    RefreshPriceColour();
}

void UI_Bottom::OnUpdate_IsShowAddGold() {
    if (!m_AddGold_Obj || !m_AddGold_Obj->activeSelf()) return;
    // Runs on scaled time, so the label's stay follows the game speed.
    show_time += engine::Time::deltaTime();
    if (show_time >= showTime) {
        show_time = 0;
        m_AddGold_Obj->SetActive(false);
    }
}

// Static, so gold can be credited without a bar in the scene. It touches only sound and save data;
// the counter catches up through Update.
void UI_Bottom::CreditGold(uint64_t num) {
    GameSound::Play(SoundId::Coin);
    // UserData saturates at the u64 maximum instead of wrapping to a small balance.
    if (UserData::IsFestivalMode())
        UserData::AddGold_2(num);
    else
        UserData::AddGold(num);
}

void UI_Bottom::AddGold(uint64_t num, const std::string& /*name*/) {
    // The arrival runs on the controller, which is never hidden: a sequence of this bar would stop, and
    // its gold be lost, if the bar were hidden during the 0.1 s.
    engine::Behaviour* owner = this;
    if (GameAward::instance && GameAward::instance->isActiveAndEnabled()) owner = GameAward::instance;
    // Neither object can run a sequence, so the gold is saved at once, without label or delay,
    // rather than lost.
    if (!owner->isActiveAndEnabled()) {
        CreditGold(num);
        return;
    }
    owner->StartSequence(IAddGold(num));
}

// Each arrival has its own sequence. If 50 and 30 arrive almost together, both are credited, 80 in
// all, but the label ends up showing "+30".
engine::Sequence UI_Bottom::IAddGold(uint64_t num) {
    SetShown(m_AddGold_Obj, false);
    show_time = 0;
    co_await engine::Wait(0.1f);
    CreditGold(num);
    if (m_AddGoldNum_Text) m_AddGoldNum_Text->SetText("+" + UI_Config::OnNumConversions(num, 2));
    SetShown(m_AddGold_Obj, true);
    // An overlapping arrival may have shown the label during the wait and run up its time; this
    // gives the new amount its full stay.
    show_time = 0;
    // Recorded here as well, so the next Update finds no difference and does not write the counter
    // again.
    curHasGold = SavedGold();
    if (m_GoldNum_Text) m_GoldNum_Text->SetText(UI_Config::OnNumConversions(curHasGold, 2));
    RefreshPriceColour();
    if (m_Gold_Obj) {
        // A short punch of the counter so every arrival is felt.
        engine::Transform& t = m_Gold_Obj->transform();
        // A second arrival may come within the 0.2 s punch. Stopping the old tween and resetting
        // the size keeps the counter from starting, or staying, at an in-between scale.
        engine::Tween::Kill(t);
        t.SetLocalScale(glm::vec3(1.0f));
        engine::TweenSequence::Create()
            .Append(engine::Tween::Scale(t, 1.15f, 0.08f).SetEase(engine::Ease::OutQuad))
            .Append(engine::Tween::Scale(t, 1.0f, 0.12f).SetEase(engine::Ease::InQuad));
    }
}

// A false result is final for the caller: even if the player accepts the offer opened here,
// nothing is bought until the next press.
bool UI_Bottom::SubGold(uint64_t num, const std::string& /*name*/) {
    bool festival = UserData::IsFestivalMode();
    if (festival ? UserData::SubGold_2(num) : UserData::SubGold(num)) {
        // Updates the counter and price colour at once instead of at the next Update.
        OnUpdate_ShowCurGold();
        return true;
    }
    // In the tutorial a failed payment stays silent, so no panel covers the guided steps.
    if (Game::InTutorial()) return false;
    bool advert = GameAdvert::instance && GameAdvert::instance->IsLookAD();
    // With an advert ready the free-buy prompt offers the missing money; otherwise the message prompt.
    // Opened from the current panel, so that closing it goes back there (the shop stays current).
    if (advert) {
        // When the panel cannot be opened or is of another class, the cast gives null and the
        // message prompt below takes over.
        if (auto* offer = dynamic_cast<UI_PromptFreeBuy*>(UIManager::OpenUI(UIID::UI_PromptFreeBuy, UIManager::CurUIID()))) {
            offer->Init(0);
            return false;
        }
    }
    UI_Prompt::Show(festival ? 5 : 1);
    return false;
}

// Shows either the four normal tabs or the two festival buttons. The markers of the visible row
// are all cleared before one is set, so no earlier selection lingers.
void UI_Bottom::OnShowOpenType() {
    bool festival = UserData::IsFestivalMode();
    for (engine::GameObject* b : {m_Upgrade_Btn_Obj, m_TurretShop_Btn_Obj, m_Achieve_Btn_Obj, m_Shop_Btn_Obj})
        SetShown(b, !festival);
    SetShown(m_FestivalTask_Btn_Obj, festival);
    SetShown(m_CloseFestival_Btn_Obj, festival);
    auto marker = [](engine::GameObject* info) { return info ? info->FindChild("Selected") : nullptr; };
    if (festival) {
        SetShown(marker(m_FestivalTask_Info_Obj), false);
        SetShown(marker(m_CloseFestival_Info_Obj), false);
    } else {
        for (engine::GameObject* i : {m_Upgrade_Info_Obj, m_TurretShop_Info_Obj, m_Achieve_Info_Obj, m_Shop_Info_Obj})
            SetShown(marker(i), false);
    }
    engine::GameObject* sel = nullptr;
    switch (openType) {
    case OpenType::Upgrade: sel = m_Upgrade_Info_Obj; break;
    case OpenType::TurretShop: sel = m_TurretShop_Info_Obj; break;
    case OpenType::Achieve: sel = m_Achieve_Info_Obj; break;
    case OpenType::Shop: sel = m_Shop_Info_Obj; break;
    case OpenType::FestivalTask: sel = m_FestivalTask_Info_Obj; break;
    case OpenType::None: break;
    }
    SetShown(marker(sel), true);
}

void UI_Bottom::OpenTab(OpenType t, UIID id) {
    // Has to come before openType is set, because it closes the panel openType names and then
    // resets it. Pressing the open tab again therefore closes and reopens its panel.
    OnClick_CloseUI_Btn();
    // Set before the panel opens, so that an Init run during the opening already counts the tab as
    // open.
    openType = t;
    OnShowOpenType();
    // A tab whose panel is not in the scene stays unselected instead of marking a panel that never opened.
    if (!UIManager::OpenUI(id, UIID::UI_None)) {
        openType = OpenType::None;
        OnShowOpenType();
    }
}

void UI_Bottom::OnClick_Upgrade_Btn() {
    OnShowRedDot_Upgrade_False();
    OpenTab(OpenType::Upgrade, UIID::UI_Upgrade);
}
void UI_Bottom::OnClick_TurretShop_Btn() { OpenTab(OpenType::TurretShop, UIID::UI_TurretShop); }
void UI_Bottom::OnClick_Achieve_Btn() { OpenTab(OpenType::Achieve, UIID::UI_Achieve); }
void UI_Bottom::OnClick_Shop_Btn() { OpenTab(OpenType::Shop, UIID::UI_Shop); }
void UI_Bottom::OnClick_FestivalTask_Btn() { OpenTab(OpenType::FestivalTask, UIID::UI_FestivalTask); }

// With no tab open the switch closes nothing, but the buttons are still put back to the buy state.
void UI_Bottom::OnClick_CloseUI_Btn() {
    switch (openType) {
    case OpenType::Upgrade: UIManager::CloseUIByID(UIID::UI_Upgrade); break;
    case OpenType::TurretShop: UIManager::CloseUIByID(UIID::UI_TurretShop); break;
    case OpenType::Achieve: UIManager::CloseUIByID(UIID::UI_Achieve); break;
    case OpenType::Shop: UIManager::CloseUIByID(UIID::UI_Shop); break;
    case OpenType::FestivalTask: UIManager::CloseUIByID(UIID::UI_FestivalTask); break;
    case OpenType::None: break;
    }
    // Reset only after the switch, which needs the old value to know what to close.
    openType = OpenType::None;
    OnShowOpenType();
    SetShown(m_CloseUI_Btn_Obj, false);
    SetShown(m_BuyTurret_Btn_Obj, true);
}

void UI_Bottom::OnClick_BuyTurret_Btn() {
    Game* g = Game::instance;
    if (!g) return;
    // The slot check comes before the payment, so a full board costs nothing.
    if (!g->OnIsBuyTurret()) return;
    if (!SubGold(g->buyPrice, "BuyTurret")) return;
    StatisticData::OnStatistic_BuyTurretLevel_Sum(g->curBuyLevel);
    g->OnBuyTurret(g->curBuyLevel, 0);
    // Comes last: the price, the statistic and the new turret must all use the same buy state,
    // which this call may change.
    g->OnInit_BuyPrice();
}

void UI_Bottom::OnClick_CloseFestival_Btn() { StartSequence(IOnClick_CloseFestival_Btn()); }

engine::Sequence UI_Bottom::IOnClick_CloseFestival_Btn() {
    // With openType cleared first, the close call only resets the buttons. The task panel is then
    // closed by its id, whichever tab was recorded.
    openType = OpenType::None;
    OnClick_CloseUI_Btn();
    UIManager::CloseUIByID(UIID::UI_FestivalTask);
    UIManager::OpenUI(UIID::UI_SwitchMode, UIID::UI_None);
    co_await engine::Wait(0.5f);
    SetShown(m_CloseFestival_Btn_Obj, false);
    SetShown(m_FestivalTask_Btn_Obj, false);
    // The controller is looked up after the wait, since it may have gone in the meantime.
    if (Game::instance) Game::instance->OnGameMode(1);
}

void UI_Bottom::SetBadge(engine::GameObject* btn, bool on) {
    if (btn) SetShown(btn->FindChild("RedDot"), on);
}

void UI_Bottom::OnShowRedDot_Upgrade_True() { SetBadge(m_Upgrade_Btn_Obj, true); }
void UI_Bottom::OnShowRedDot_Upgrade_False() { SetBadge(m_Upgrade_Btn_Obj, false); }
void UI_Bottom::OnShowRedDot_Upgrade() { SetBadge(m_Upgrade_Btn_Obj, false); }

void UI_Bottom::OnShowRedDot_TurretShop() {
    SetBadge(m_TurretShop_Btn_Obj, false);
    redDotTime_TurretShop = 2;
}

// Also restarts the 2 s countdown, so a direct call puts off the next timed evaluation.
void UI_Bottom::OnShowRedDot_Achieve() {
    SetBadge(m_Achieve_Btn_Obj, UI_Config::IsDrawAchieve());
    redDotTime_Achieve = 2;
}

// Both timers start at 0, so the first call evaluates at once. Each evaluation sets its timer back
// to 2, which keeps it from staying negative, where the test would skip it for good.
void UI_Bottom::OnUpdate_IsShowRedDot() {
    float dt = engine::Time::deltaTime();
    if (redDotTime_TurretShop >= 0) {
        redDotTime_TurretShop -= dt;
        if (redDotTime_TurretShop <= 0) OnShowRedDot_TurretShop();
    }
    if (redDotTime_Achieve >= 0) {
        redDotTime_Achieve -= dt;
        if (redDotTime_Achieve <= 0) OnShowRedDot_Achieve();
    }
}

} // namespace game
