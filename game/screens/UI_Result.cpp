/*
 * Shows the outcome of a round for a set time and then starts the next one. Show opens the panel,
 * which clears the timer, and Init picks the text and lets Update count; OnClose ends the display.
 * The award-box draw is separate from this timer: it picks a prize by weight and stores it in
 * UserData.
 */
#include "game/screens/UI_Result.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/Game.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UI_Main.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

UI_Result* UI_Result::instance = nullptr;

void UI_Result::Awake() { instance = this; }

void UI_Result::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_Result::OpenPanel() {
    isStart = false;
    time = 0;
    UIParent::OpenPanel();
}

void UI_Result::Init(int _type) {
    type = _type;
    time = 0;
    // Only 1 means lost; any other value shows the other text.
    bool lost = _type == 1;
    if (m_Prompt_Info_Text_Obj_1) m_Prompt_Info_Text_Obj_1->SetActive(lost);
    if (m_Prompt_Info_Text_Obj_0) m_Prompt_Info_Text_Obj_0->SetActive(!lost);
    isStart = true;
}

void UI_Result::Update() {
    if (!isStart) return;
    time += engine::Time::deltaTime();
    if (time >= showTime) {
        isStart = false;
        OnClose();
    }
}

void UI_Result::OnClose() {
    UIManager::CloseUI(&gameObject());
    // With isOpenGift set the next round is not started from here.
    if (Game* g = Game::instance; g && !g->isOpenGift) g->OnStartGame();
}

int UI_Result::GetEquipDicKey(int num, const std::vector<std::pair<int, int>>& _equipDic) const {
    return UI_Config::GetDicKey(num, _equipDic);
}

void UI_Result::OnLottoAwardBox() {
    std::vector<std::pair<int, int>> dic;
    int total = 0;
    int count = static_cast<int>(UI_Config::awardBoxConfig.awardPool.size());
    for (int i = 0; i < count; ++i) {
        const TunetableData* d = UI_Config::GetAwardBoxData(i);
        if (!d) continue;
        total += d->odds;
        // Stores running totals, so each entry spans a range as wide as its odds: 10, 30 and 60
        // become 10, 40 and 100. The pool index is the key, so a skipped entry does not shift the
        // others.
        dic.emplace_back(i, total);
    }
    // An empty pool or odds that add up to zero leave nothing to draw from.
    if (total <= 0) return;
    int key = GetEquipDicKey(engine::Random::Shared().Range(0, total), dic);
    const TunetableData* prize = UI_Config::GetAwardBoxData(key);
    if (!prize) return;
    std::string kind = std::to_string(prize->itemType);
    for (int slot = 0; slot < 9; ++slot) {
        // A negative type marks a free slot. The first one found takes the prize and ends the
        // loop, so one draw never fills two slots.
        if (UserData::GetAwardBoxSlot(slot).type < 0) {
            UserData::SetAwardBox(slot, kind, prize->num);
            break;
        }
    }
    if (GameAward::instance && UI_Main::instance && UI_Main::instance->m_AwardBox_Btn_Obj)
        GameAward::instance->OnAddAwardBoxAnim(prize->itemType, prize->num,
                                              GameAward::UiPoint(*UI_Main::instance->m_AwardBox_Btn_Obj));
}

UI_Result* UI_Result::Show(int _type) {
    auto* r = dynamic_cast<UI_Result*>(UIManager::OpenUI(UIID::UI_Result, UIID::UI_None));
    if (r) r->Init(_type);
    return r;
}

} // namespace game
