// The unlock panel: two turrets of the old level merge into the new one, then the level's unlock
// reward, taken once or three times over for a rewarded advertisement.
#pragma once
#include "game/ui/UIParent.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

struct CompoundLevelData;

/// Panel UI_UnLockAward. The layout names every m_ element below; m_Turret_List_Obj holds three cards:
/// children 0 and 1 (old level, level text at child 1 -> child 0) and 2 (new level, name text at child 3,
/// level text at child 4 -> child 0).
class UI_UnlockAward : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_UnlockAward* instance;

    engine::GameObject* m_Unlock_Panel_Obj = nullptr; ///< first page: the unlock animation
    engine::GameObject* m_Turret_List_Obj = nullptr;
    engine::GameObject* m_Confirm_Btn_Obj = nullptr;  ///< first page -> reward page
    engine::GameObject* m_Award_Panel_Obj = nullptr;  ///< second page: the reward
    engine::GameObject* m_Award_Item_Obj = nullptr;
    engine::UiImage* m_Award_Img_Obj = nullptr;
    engine::Text* m_Award_Info_Text = nullptr;
    engine::GameObject* m_Draw_Btn_Obj = nullptr;
    engine::GameObject* m_DoubleAward_Item_Obj = nullptr;
    engine::UiImage* m_DoubleAward_Img_Obj = nullptr;
    engine::Text* m_DoubleAward_Info_Text = nullptr;
    engine::GameObject* m_DoubleDraw_Btn_Obj = nullptr;
    engine::GameObject* m_Retrun_Btn_Obj = nullptr; ///< close with the single reward; hidden at the start
    int newLevel = 0;                               ///< the level just reached
    const CompoundLevelData* levelData = nullptr;   ///< its record; valid until the tables reload

    /// Binds the elements and buttons; throws engine::Error naming the layout when one is missing.
    void Awake() override;
    void OnDestroy() override;
    /// Turns the model on show.
    void Update() override;
    /// Removes the model when the panel goes away by any road.
    void OnDisable() override;

    /// Starts the panel for the level just reached (first page, then the animation).
    void Init(int _newLevel);
    /// Fills the reward page from the level's record.
    void OnAwardInit(const CompoundLevelData& data);
    void OnClick_Confirm_Btn();
    /// Single draw (not in the tutorial), 0.05 s later.
    void OnClick_Draw_Btn();
    /// Multiplied draw for a rewarded advertisement (not in the tutorial).
    void OnClick_DoubleDraw_Btn();
    void OnClick_Retrun_btn();
    /// Single draw 0.05 s later without the tutorial test (for a control bound in the scene).
    void OnDrawBtn();
    /// Grants the reward val times over (once per opening) and closes the panel.
    void OnDraw(int val);

    /// The amount text of val times the reward: integer kinds (0, 2, 8) as saturated decimal digits,
    /// the others as the shortest decimal form of the double.
    static std::string MultiplyAmount(int type, const std::string& num, int val);
    /// The turret model on show, or nullptr.
    engine::GameObject* GetTurretModel() const { return turretObj.Get(); }

private:
    engine::Sequence IUnlockAnim(int level);
    engine::Sequence IDraw();
    void CreateModel(int level);
    void DestroyModel();
    void SetCardLevel(engine::GameObject* card, int childIndex, int level);
    void SetCardIcon(engine::GameObject* card, int childIndex, int level);

    int doubleVar = 3;
    engine::Weak<engine::GameObject> turretObj;
    glm::vec3 turretPos{0.0f, -0.35f, 1.5f};
    float rotateSpeed = 50;
    bool isDrawn = false;
    engine::SequenceId animId = 0;
};

} // namespace game
