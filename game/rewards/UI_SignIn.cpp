/*
 * Runs the seven-day sign-in panel from one stored count of sign-ins. Each refresh splits that
 * count into day and week, then sets the cells' marks and the button. Signing in advances the
 * count, grants the reward from the day's cell and closes the panel, which lets the main screen
 * continue its daily sequence.
 */
#include "game/rewards/UI_SignIn.h"

#include "engine/core/GameObject.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_SignIn_Item.h"
#include "game/screens/UI_Main.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_SignIn* UI_SignIn::instance = nullptr;

void UI_SignIn::Awake() {
    instance = this;
    BindClick(m_SignIn_Btn_Obj, [this] { OnClick_SignIn_Btn(); });
    BindClick(m_Return_Btn_Obj, [this] { OnClick_SignIn_Btn(); });
}

void UI_SignIn::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_SignIn::OpenPanel() {
    OnShowSignIn_List();
    UIParent::OpenPanel();
}

// The stored count is split by seven: 16 sign-ins give signInWeek 2 and signInNum 2, the third
// cell.
void UI_SignIn::Recount() {
    const int count = UserData::GetSignIndex();
    signInNum = count % 7;
    signInWeek = count / 7;
}

// Returns nullptr when the list, the child or its component is missing; callers then skip that
// cell.
UI_SignIn_Item* UI_SignIn::Cell(int i) const {
    engine::GameObject* c = m_SignIn_List_Obj ? m_SignIn_List_Obj->GetChild(i) : nullptr;
    return c ? c->GetComponent<UI_SignIn_Item>() : nullptr;
}

void UI_SignIn::OnShowSignIn_List() {
    Recount();
    for (int i = 0; i < 7; ++i)
        if (UI_SignIn_Item* cell = Cell(i)) cell->Init(i + 1);
    OnShowIsReceive();
}

void UI_SignIn::OnShowIsReceive() {
    Recount();
    OnIsShowSignIn_Btn();
    for (int i = 0; i < 7; ++i) {
        if (UI_SignIn_Item* cell = Cell(i)) {
            SetShown(cell->m_Prompt_Obj, i < signInNum);
            SetShown(cell->m_Today_Img_Obj, false);
        }
    }
    // While today is open, signInNum is the number of rewards already taken in this cycle, and so
    // also the index of today's cell.
    if (!UserData::IsSign())
        if (UI_SignIn_Item* cell = Cell(signInNum)) SetShown(cell->m_Today_Img_Obj, true);
}

void UI_SignIn::OnIsShowSignIn_Btn() {
    const bool taken = UserData::IsSign();
    SetShown(m_SignedIn_Text_Obj, taken);
    SetShown(m_SignIn_Btn_Obj, !taken);
}

void UI_SignIn::OnClick_SignIn_Btn() {
    if (!UserData::IsSign()) {
        Recount();
        // Kept before AddSignIndex moves the count, so the reward and the cell below still belong
        // to the day being signed.
        const int day = signInNum;
        UserData::AddSignIndex();
        // Table days start at 1 and cells at 0: cell 2 takes the record of day 3.
        const SignInData* rec = UI_Config::GetSignInData(day + 1);
        UI_SignIn_Item* cell = Cell(day);
        if (rec && !rec->itemType.empty() && !rec->num.empty() && GameAward::instance)
            GameAward::instance->OnAddAwardAnim(rec->itemType[0], rec->num[0],
                                                cell ? GameAward::UiPoint(cell->gameObject()) : glm::vec3(0.0f));
    }
    OnClick_Return_Btn();
}

void UI_SignIn::OnClick_Return_Btn() {
    UIManager::CloseUI(&gameObject());
    if (UI_Main::instance) UI_Main::instance->OnEveryDayFirstGame();
}

} // namespace game
