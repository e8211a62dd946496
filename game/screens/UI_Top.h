// The top bar: jewel counter, sound switch, sign-in and the add-jewel button with its cool-down. Every
// jewel payment goes through it.
#pragma once
#include "engine/resources/Resources.h"
#include "game/ui/UIParent.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class UI_Top : public UIParent {
public:
    /// The bar, set on creation; nullptr when the scene has none.
    static UI_Top* instance;

    engine::GameObject* m_Jewel_Obj = nullptr; ///< jewel counter; the target of flying jewels
    engine::Text* m_Jewel_Num_Text = nullptr;
    double jewelSum = 0;                        ///< the balance last written into the counter
    std::vector<engine::Sprite> m_Sound_Btn_Sprites; ///< 0 while sound is on, 1 while off
    engine::GameObject* m_Sound_Btn_Obj = nullptr;
    engine::GameObject* m_SignIn_Btn_Obj = nullptr;
    engine::GameObject* m_AddJewel_Btn_Obj = nullptr;
    engine::GameObject* m_AddJewel_Effect_Img_Obj = nullptr; ///< glow once an advert is known ready
    engine::GameObject* m_AddJewel_ADs_Img_Obj = nullptr;    ///< advert icon while the button is usable
    engine::Text* m_AddJewel_CoolTime_Text = nullptr;
    float refreshTime = 0; ///< seconds since the last availability check
    float CurCoolTime = 0; ///< game seconds since the last add-jewel claim
    bool isDraw = false;   ///< a claim was made and the cool time runs
    bool isCanLook = false; ///< an advert was found ready; the glow stays until the next claim

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OpenPanel() override;

    /// Sound button and jewel counter refreshed (also on every mode switch).
    void Init();
    /// Rewrites the counter while the main screen has initialised and the balance changed.
    void OnUpdate_ShowJewel();
    /// Shows the jewel counter and writes the saved balance into it.
    void OnJewelInit();
    /// Adds n jewels and rewrites the counter when it is visible.
    void OnAddJewel(double n);
    /// Spends n jewels. False and unchanged when short; then (outside the tutorial) the free-buy offer
    /// when an advert is ready, else the prompt with kind 2.
    bool SubJewel(double n);
    /// Master volume 1 and sprite 0 while sound is on, 0 and sprite 1 while off.
    void OnInit_Sound();
    /// Toggles the saved sound setting and applies it.
    void OnClick_Sound_Btn();
    /// Opens the sign-in panel.
    void OnClick_SignIn_Btn();
    /// Cooling down: prompt 4; advert ready: the "Main_AddJewel" advert; else prompt 3.
    void OnClick_AddJewel_Btn();
    /// The advert paid: starts the cool time and offers the jewels in the gain panel.
    void OnAddJewel();
    /// Runs the add-jewel cool time (its text and advert icon); otherwise checks every 5 s for a ready advert.
    void OnUpdate_IsCanAddJewel();

private:
    void WriteJewel();
};

} // namespace game
