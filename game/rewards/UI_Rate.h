// The rating prompt: one to five stars; four or five open the store page and pay a gift, one to three
// show a thank-you page. Shown in place of the big gift offer on some occasions.
#pragma once
#include "game/ui/UIParent.h"

namespace game {

/// Panel UI_Rate. m_Start_List_Tra holds the star buttons; each star's child 1 is its lit picture.
class UI_Rate : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_Rate* instance;

    engine::GameObject* m_Panel_Obj_1 = nullptr;     ///< the star page
    engine::GameObject* m_Start_List_Tra = nullptr;  ///< parent of the five star buttons
    engine::GameObject* m_Confirm_Btn_Obj = nullptr; ///< shown once a star is clicked
    engine::GameObject* m_Close_Btn_Obj_1 = nullptr;
    engine::GameObject* m_Panel_Obj_2 = nullptr;     ///< the page after a low rating
    engine::GameObject* m_Close_Btn_Obj_2 = nullptr;
    int starNum = 0;      ///< index of the last star clicked (0 the first); kept across openings
    bool isClick = false; ///< a star was clicked in this opening

    /// Binds the elements and buttons; throws engine::Error naming the layout when one is missing.
    void Awake() override;
    void OnDestroy() override;
    /// Init, then the base opening.
    void OpenPanel() override;

    /// Star page, no star lit, no confirm button.
    void Init();
    /// Lights the stars up to id and shows the confirm button.
    void OnClickStarItem(int id);
    void OnClick_Confirm_Btn();
    /// Store page (first rating only), rate report, done with rating, and the gift in the gain panel.
    void OnClick_Evaluate_Btn();
    void OnClick_Close_Btn_1();
    void OnClick_Close_Btn_2();
    void OnClick_Retrun_Btn();

    /// True for an address the store page may be opened at (http or https).
    static bool IsWebAddress(const std::string& url);
};

} // namespace game
