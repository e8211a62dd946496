// The gain panel: one reward shown icon first, then amount, then confirmed by the player (or by itself)
// and handed to the reward operations with its flying icons.
#pragma once
#include "game/screens/UIAwardPanel.h"
#include "game/ui/UIParent.h"

#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

/// Panel UI_Gain. A reward that is presented and not yet confirmed is never lost: closing or reopening
/// the panel for another reward grants it first, since every opener has already saved it as taken.
class UI_Gain : public UIParent, public UIAwardPanel {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_Gain* instance;

    engine::GameObject* m_BG_Obj = nullptr;            ///< background and card, shown on every opening
    engine::GameObject* m_Gain_Title_Obj = nullptr;    ///< title text; its name is the default title key
    engine::GameObject* m_Gold_Img_Obj = nullptr;      ///< reward icon; the flying icons start there
    engine::GameObject* m_GoldNum_Text_Obj = nullptr;  ///< reward amount
    engine::GameObject* m_Confirm_Btn_Obj = nullptr;

    int awardType = 0;     ///< reward kind being presented (0-9)
    std::string awardNum;  ///< amount text as received; passed on unchanged
    bool isConfirm = true; ///< wait for the confirm button (false: confirm after 0.8 s)
    bool isPending = false; ///< a reward is presented and not yet granted

    void Awake() override;
    void OnDestroy() override;
    /// Resets to the background alone: icon, amount and confirm button hidden.
    void OpenPanel() override;
    /// Grants a pending reward before hiding: it was taken at its source already.
    void ClosePanel() override;

    /// Presents a reward of kind _type (0-9) with amount text _num; _gainType 2 and 1 pick the task and
    /// daily titles. _ishave is not used. A kind outside 0-9 is refused: logged, nothing granted, the
    /// panel closes again.
    void Init(int _type, const std::string& _num, int _ishave, int _gainType, bool _isConfirm) override;
    /// Grants the reward from the icon's place and closes the panel.
    void OnClick_Confirm_Btn();

    /// The amount line of a kind, as the panel shows it (" + 1.2K", " + 5m", or a turret's name).
    static std::string GetAmountText(int _type, const std::string& _num);

private:
    engine::Sequence IOnShow();
    void ShowIcon();
    void Grant();
};

} // namespace game
