/*
 * Runs a prize wheel with six segments. A spin is opened by the free button, an advert or jewels,
 * and each way leads to OnLotto, which draws the winner before the wheel moves. ILotto saves the
 * prize, turns the wheel to the winning segment and then opens the gain; a spin that is cut short
 * is paid from the saved prize instead. Alongside this, the panel shows the number of advert spins
 * left and a countdown to the next one, which Update keeps running.
 */
#include "game/rewards/UI_Tunetable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/data/GameTools.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GainTools.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_Tunetable_Item.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_Top.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

UI_Tunetable* UI_Tunetable::instance = nullptr;

void UI_Tunetable::Awake() {
    instance = this;
    BindClick(m_JewelLotto_Btn_Obj, [this] { OnClick_JewelLotto_Btn(); });
    BindClick(m_FreeLotto_Btn_Obj_1, [this] { OnClick_FreeLotto_Btn_1(); });
    BindClick(m_FreeLotto_Btn_Obj_2, [this] { OnClick_FreeLotto_Btn_2(); });
    BindClick(m_Retrun_Btn_Obj, [this] { OnClick_Close_Btn(); });
}

void UI_Tunetable::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Hides the wheel and its controls until Init shows what the current state needs.
void UI_Tunetable::OnEnable() {
    SetShown(m_Retrun_Btn_Obj, false);
    SetShown(m_Tunetable_Obj, false);
    SetShown(m_TunetablePanel_Obj, false);
    if (m_AwardInfo_Text_Obj) SetShown(&m_AwardInfo_Text_Obj->gameObject(), false);
}

void UI_Tunetable::OpenPanel() {
    // After the segments' own OnEnable, which hides their prizes until Init fills them.
    Init();
    UIParent::OpenPanel();
}

void UI_Tunetable::OnDisable() {
    if (!isSpin) return;
    // Must be cleared before OnGrantPending, which leaves the prize alone while a spin is marked
    // as running.
    isSpin = false;
    // Going away with the scene (a quit): the prize stays saved for the next start.
    if (gameObject().isDestroyed()) return;
    OnGrantPending();
}

void UI_Tunetable::Init() {
    SetShown(m_Retrun_Btn_Obj, true);
    SetShown(m_Tunetable_Obj, true);
    OnShowBtn();
    OnShowTunetableItem();
}

// Hides all controls and stops the countdown first, then shows one of two sets. While the free
// spin is open, only its button appears; otherwise the jewel button, the advert button, the count
// and the info line do. OnShowAwardNum may then hide the jewel button again and restarts the
// countdown if spins are missing.
void UI_Tunetable::OnShowBtn() {
    engine::GameObject* numText = m_AwardNum_Text_Obj ? &m_AwardNum_Text_Obj->gameObject() : nullptr;
    engine::GameObject* info = m_AwardInfo_Text_Obj ? &m_AwardInfo_Text_Obj->gameObject() : nullptr;
    for (engine::GameObject* o : {m_FreeLotto_Btn_Obj_1, m_JewelLotto_Btn_Obj, m_FreeLotto_Btn_Obj_2, numText, info})
        SetShown(o, false);
    isTime = false;
    if (UserData::IsTunetableLotto()) {
        SetShown(m_FreeLotto_Btn_Obj_2, true);
        return;
    }
    for (engine::GameObject* o : {m_JewelLotto_Btn_Obj, numText, m_FreeLotto_Btn_Obj_1, info}) SetShown(o, true);
    OnShowAwardNum();
}

void UI_Tunetable::OnShowTunetableItem() {
    if (!m_Award_List_Obj) return;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* c = m_Award_List_Obj->GetChild(i);
        if (auto* item = c ? c->GetComponent<UI_Tunetable_Item>() : nullptr) item->Init();
    }
}

void UI_Tunetable::OnShowAwardNum() {
    const int maxNum = UI_Config::tunetableConfig.maxDialNum;
    curnum = UserData::GetTunetableNum();
    if (m_AwardNum_Text_Obj) m_AwardNum_Text_Obj->SetText(std::to_string(curnum) + "/" + std::to_string(maxNum));
    OnShowLotto_BtnInit();
    if (curnum < maxNum) {
        // What is left of the waiting time: with a dialTime of 7200 and a difference of 1800, 5400
        // s remain, shown as 01:30:00.
        time_1 = static_cast<float>(UI_Config::tunetableConfig.dialTime -
                                    UI_Config::GetTimeDifference(UserData::GetTodayTime("tunetable")));
        isTime = true;
        Info_Text = UI_Config::GetTxt("txt_tunetable_info_1");
        OnShowAwardInfo_Text();
    } else {
        // With the count full there is nothing to wait for, so the line shows the rule instead,
        // with the waiting time in hours and the maximum filled in.
        isTime = false;
        std::string t = UI_Config::GetTxt("txt_tunetable_info_2");
        t = UI_Config::Replace(t, "%n", std::to_string(UI_Config::tunetableConfig.dialTime / 3600));
        t = UI_Config::Replace(t, "%m", std::to_string(maxNum));
        if (m_AwardInfo_Text_Obj) m_AwardInfo_Text_Obj->SetText(t);
    }
}

void UI_Tunetable::OnShowLotto_BtnInit() {
    const int price = UI_Config::tunetableConfig.jewelLottoPrice;
    // A price of 0 or less switches jewel spins off; the click handler tests the same condition.
    if (price <= 0) {
        SetShown(m_JewelLotto_Btn_Obj, false);
        return;
    }
    SetShown(m_JewelLotto_Btn_Obj, true);
    engine::GameObject* priceObj = m_JewelLotto_Btn_Obj ? m_JewelLotto_Btn_Obj->GetChild(0) : nullptr;
    if (auto* t = priceObj ? priceObj->GetComponent<engine::Text>() : nullptr)
        t->SetText(UI_Config::OnNumConversions(static_cast<double>(price), 2));
}

void UI_Tunetable::Update() {
    if (!isTime) return;
    time_1 -= engine::Time::deltaTime();
    OnShowAwardInfo_Text();
}

void UI_Tunetable::OnShowAwardInfo_Text() {
    if (m_AwardInfo_Text_Obj) m_AwardInfo_Text_Obj->SetText(GetTimeText(time_1) + "  " + Info_Text);
    // A finished countdown updates the stored count and rebuilds the controls, which leads back
    // here through OnShowAwardNum if spins are still missing. A wait that ran out while the panel
    // was closed is handled this way on opening. The chain ends once the new remaining time isn't
    // negative or the count is full, so it relies on SetTunetableNum moving the stored values
    // forward.
    if (time_1 < 0) {
        UserData::SetTunetableNum();
        OnShowBtn();
    }
}

std::string UI_Tunetable::GetTimeText(float _time) {
    // Negative time shows as 00:00:00. For 3725 s the steps give 1 hour, then 125 s left for 2
    // minutes, then 5 seconds: 01:02:05.
    const float t = std::max(0.0f, _time);
    const int hours = static_cast<int>(t / 3600);
    const int minutes = static_cast<int>((t - 3600.0f * static_cast<float>(hours)) / 60);
    const int seconds = static_cast<int>(t - 3600.0f * static_cast<float>(hours) - 60.0f * static_cast<float>(minutes));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    return buf;
}

void UI_Tunetable::OnClick_FreeLotto_Btn_2() {
    if (isSpin || !UserData::IsTunetableLotto()) return;
    // Recorded before the controls are rebuilt, since OnShowBtn picks its set by this state.
    UserData::SetIsLotto(1);
    StatisticData::OnStatistic_TunetableLotto(2);
    OnShowBtn();
    OnLotto();
}

void UI_Tunetable::OnClick_FreeLotto_Btn_1() {
    if (isSpin || curnum <= 0 || !GameAdvert::instance) return;
    // The panel may be destroyed while the advert plays; the weak handle then yields nothing and
    // no spin starts.
    engine::Weak<engine::GameObject> self(&gameObject());
    GameAdvert::instance->ShowRequestRewardBasedVideo("FreeLotto", [self] {
        if (engine::GameObject* o = self.Get())
            if (auto* w = o->GetComponent<UI_Tunetable>()) w->OnFreeLotto();
    });
}

void UI_Tunetable::OnFreeLotto() {
    // Reported here, where the advert has paid and the spin really happens.
    StatisticData::OnStatistic_TunetableLotto(0);
    curnum = UserData::GetTunetableNum();
    // The waiting time starts when a spin is taken from a full count. With a maximum of 5, going
    // from 5 to 4 stores the time, while going from 4 to 3 leaves the running countdown as it is.
    // The count must therefore be read before UseTunetableNum lowers it.
    if (curnum >= UI_Config::tunetableConfig.maxDialNum) UserData::SetTodayTime("tunetable");
    UserData::SetTodayTime("tunetable_award_btn");
    UserData::UseTunetableNum();
    OnShowBtn();
    OnLotto();
}

void UI_Tunetable::OnClick_JewelLotto_Btn() {
    const int price = UI_Config::tunetableConfig.jewelLottoPrice;
    if (isSpin || price <= 0 || !UI_Top::instance) return;
    // The price is taken before the spin is reported or started. The count of advert spins isn't
    // touched, so the controls need no rebuild.
    if (!UI_Top::instance->SubJewel(static_cast<double>(price))) return;
    StatisticData::OnStatistic_UseJewelSum("TunetableLotto", price);
    StatisticData::OnStatistic_TunetableLotto(1);
    OnLotto();
}

void UI_Tunetable::OnLotto() {
    const int n = DrawPrize();
    if (n < 0 || !isActiveAndEnabled()) return;
    StartSequence(ILotto(n));
}

int UI_Tunetable::DrawPrize() {
    // Running sums in id order; a weight of 0 never wins.
    std::vector<std::pair<int, int>> odds;
    int total = 0;
    for (int id = 0; id < 6; ++id) {
        const TunetableData* d = UI_Config::GetTunetableData(id);
        // A missing record or a negative weight adds nothing. Weights 10, 0, 30, 0, 0, 60 give the
        // sums 10, 10, 40, 40, 40, 100.
        total += d ? std::max(0, d->odds) : 0;
        odds.emplace_back(id, total);
    }
    // With no weight at all there is nothing to draw, and OnLotto starts no spin on -1.
    if (total <= 0) return -1;
    return UI_Config::GetDicKey(engine::Random::Shared().Range(0, total), odds);
}

// Turns a segment's record into what is paid. Types 0 and 2 both become kind 0 with a whole
// amount, worked out at the moment of the spin; other types keep their kind and text unchanged.
void UI_Tunetable::GetPrize(const TunetableData& data, int& kind, std::string& num) {
    kind = data.itemType;
    num = data.num;
    if (data.itemType == 0) {
        double base = 0;
        GameTools::TryParseDouble(data.num, base);
        // A negative result becomes 0 and fractions are dropped before the conversion to a whole
        // number.
        const double gold = std::floor(std::max(0.0, UI_Config::GetTunetableGoldNum(base)));
        kind = 0;
        num = std::to_string(SafeMath::TruncToU64(gold));
    } else if (data.itemType == 2) {
        uint64_t units = 0;
        GameTools::TryParseU64(data.num, units);
        kind = 0;
        // Type 2 counts units of the offline rate: 3600 units at a rate of 50 give "180000".
        num = std::to_string(SafeMath::SatMul(UI_Config::GetOfflineGold(), units));
    }
}

// Pays a prize left over from a spin that didn't finish; with none saved, it does nothing.
void UI_Tunetable::OnGrantPending() {
    int kind = 0;
    std::string num;
    if (!UserData::GetTunetablePending(kind, num)) return;
    // While the wheel turns, the saved prize belongs to ILotto, which pays it at the end.
    if (instance && instance->isSpin) return;
    // Removed before the grant, so a repeated call finds nothing left to pay.
    UserData::ClearTunetablePending();
    engine::GameObject* from = UI_Main::instance ? UI_Main::instance->m_Tunetable_Btn_Obj : nullptr;
    if (GameAward::instance)
        GameAward::instance->OnAddAwardAnim(kind, num, from ? GameAward::UiPoint(*from) : glm::vec3(0.0f));
}

void UI_Tunetable::SetAngle(float a) {
    angle = a;
    if (m_Award_List_Obj) m_Award_List_Obj->transform().SetLocalEulerAngles({0.0f, 0.0f, a});
}

// Moves the wheel one segment, 60 degrees. The angle field takes the target at once and the tween
// only moves the picture, so ILotto can compute with exact steps. Calling SetAngle from the tween
// would overwrite the field with values in between.
void UI_Tunetable::Turn(float seconds) {
    const float from = angle, to = angle - 60.0f;
    angle = to;
    engine::Tween::To(*this, [this](float a) {
        if (m_Award_List_Obj) m_Award_List_Obj->transform().SetLocalEulerAngles({0.0f, 0.0f, a});
    }, from, to, seconds);
}

engine::Sequence UI_Tunetable::ILotto(int n) {
    isSpin = true;
    SetShown(m_TunetablePanel_Obj, true);
    // Each spin starts from 0, so the angle stays a multiple of 60 and the stop test below can
    // meet its segment.
    SetAngle(0.0f);
    const TunetableData* data = UI_Config::GetTunetableData(n);
    int kind = 0;
    std::string num;
    if (data) GetPrize(*data, kind, num);
    // Saved before the wheel turns: a spin cut short by a quit still pays on the next start.
    UserData::SetTunetablePending(kind, num);

    for (int i = 0; i <= n + 40; ++i) {
        // The first n + 1 turns take 0.22 s. After that the time shrinks with i, 0.12 s at i = 5,
        // and stays at 0.02 s from i = 10 on.
        const float d = i <= n ? 0.22f : 0.22f - 0.2f * std::min(1.0f, static_cast<float>(i) / 10.0f);
        Turn(d);
        co_await engine::Wait(d);
    }
    for (int i = n; i < 12; ++i) {
        // Now the turns slow down again, from 0.145 s at i = 5 to 0.295 s at i = 11.
        const float d = 0.02f + 0.5f * std::min(1.0f, static_cast<float>(i) / 20.0f);
        Turn(d);
        // The small extra wait gives each turn's tween time to end before the next begins.
        co_await engine::Wait(d + 0.001f);
        // The angle runs negative, and fmod keeps the sign, so 360 is added. For n = 2 the fast
        // part ends after 43 turns; three more make -2760, which becomes -240 and then 120, the
        // stop of segment 2.
        float a = std::fmod(angle, 360.0f);
        if (a < 0) a += 360.0f;
        const float stop = 60.0f * static_cast<float>(n);
        // The 5 degree tolerance also has to work across the full circle: for n = 0, an angle of
        // 358 is 2 degrees away by the last test. The loop's limit of 12 leaves enough turns for
        // each of the six segments to reach its stop.
        if (std::abs(a - stop) <= 5.0f || std::abs(a - (stop - 360.0f)) <= 5.0f || std::abs(a - stop - 360.0f) <= 5.0f)
            break;
    }
    co_await engine::Wait(1.0f);
    // Spin mark and saved prize are both cleared before the gain opens, so closing the panel from
    // here on doesn't pay the prize a second time through OnDisable.
    isSpin = false;
    UserData::ClearTunetablePending();
    OnOpenGain(kind, num, 0);
    SetShown(m_TunetablePanel_Obj, false);
}

// Closing also lets the main screen go on with its daily sequence, as the sign-in panel does.
void UI_Tunetable::OnClick_Close_Btn() {
    UIManager::CloseUI(&gameObject());
    if (UI_Main::instance) UI_Main::instance->OnEveryDayFirstGame();
}

void UI_Tunetable::OnOpenGain(int id, const std::string& num, int /*ishave*/) {
    OpenGainOrGrant(UIID::UI_Tunetable, id, num, m_Tunetable_Obj);
    // Refills the segments after the gain, since a spin may have changed what they should show.
    OnShowTunetableItem();
}

} // namespace game
