// The daily sign-in calendar: a seven-day cycle that never ends, one reward a day.
#pragma once
#include "game/ui/UIParent.h"

namespace game {

class UI_SignIn_Item;

class UI_SignIn : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_SignIn* instance;

    engine::GameObject* m_SignIn_List_Obj = nullptr;   ///< children 0-6: the day cells
    engine::GameObject* m_SignIn_Btn_Obj = nullptr;
    engine::GameObject* m_SignedIn_Text_Obj = nullptr; ///< shown once today's reward is taken
    engine::GameObject* m_Return_Btn_Obj = nullptr;
    int signInNum = 0;  ///< today's day of the cycle, 0-based
    int signInWeek = 0; ///< cycles completed

    /// Binds both the sign-in and the close button to OnClick_SignIn_Btn: closing signs in too.
    void Awake() override;
    void OnDestroy() override;
    void OpenPanel() override;

    /// The seven cells, then the marks.
    void OnShowSignIn_List();
    /// Received marks before today, today's mark while today is open, and the button or the notice.
    void OnShowIsReceive();
    /// The signed-in notice once taken, the sign-in button while open.
    void OnIsShowSignIn_Btn();
    /// While today is open: counts the sign-in and grants today's reward from its cell. Then closes.
    void OnClick_SignIn_Btn();
    /// Closes and lets the daily opening sequence go on.
    void OnClick_Return_Btn();

private:
    UI_SignIn_Item* Cell(int i) const;
    void Recount();
};

} // namespace game
