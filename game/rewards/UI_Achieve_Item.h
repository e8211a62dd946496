// One row of the achievement panel: the current target of a task or an achievement.
#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
class Slider;
class Text;
class UiImage;
} // namespace engine

namespace game {

struct AchieveData;

class UI_Achieve_Item : public engine::Behaviour {
public:
    engine::Text* m_Achieve_Name_Text = nullptr;
    engine::Slider* m_Achieve_Slider = nullptr;
    engine::Text* m_Achieve_Progress_Text = nullptr;
    engine::GameObject* m_Draw_Btn_Obj = nullptr;
    engine::UiImage* m_Award_Img = nullptr;
    engine::Text* m_AwardNum_Text = nullptr;
    engine::GameObject* m_PromptDraw_Obj = nullptr; ///< shown while the reward can be drawn

    int id = 0;       ///< position in its list at creation
    int itemType = 0; ///< 0 task list, 1 achievement list
    int itemid = 0;   ///< the record's id
    int daily = 0;
    int progress = 0;
    int targetID = -1; ///< first target not drawn; -1 when all are drawn
    std::string target, reward, rewardnum;
    bool isDraw = false; ///< the current target is reached
    const AchieveData* achieveData = nullptr;

    void Awake() override;

    void Init(const AchieveData& _achieveData, int _id, int _itemType);
    /// The first target not drawn, or the row hidden when every target is drawn.
    void OnRefresh();
    void OnShowSlider(int _target, int _progress);
    void OnShowIsDraw();
    void OnClick_Draw_Btn();
    void OnDrawAward(const std::string& _rewardNum);
};

} // namespace game
