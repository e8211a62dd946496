// One rung of the festival ladder: a festival level and its reward.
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

enum class DrawState { NoDraw = 0, CanDraw = 1, AlreadyDraw = 2 };

class UI_FestivalTask_Item : public engine::Behaviour {
public:
    engine::Slider* m_Achieve_Slider = nullptr; ///< from the previous rung to this one; hidden on rung 0
    engine::GameObject* m_Draw_Btn_Obj = nullptr;
    engine::UiImage* m_Award_Img = nullptr;
    engine::Text* m_AwardNum_Text = nullptr;
    engine::GameObject* m_PromptDraw_Obj = nullptr;
    engine::GameObject* m_Tick_Img_Obj = nullptr;
    engine::Text* m_Level_Text = nullptr;

    int itemid = 0; ///< rung index
    int curTarget = 0, lastTarget = 0;
    int progress = 0;
    std::string reward, rewardnum;
    DrawState drawState = DrawState::NoDraw;
    const AchieveData* achieveData = nullptr;

    void Awake() override;
    void Init(const AchieveData& _achieveData, int _itemid);
    void OnRefresh();
    void OnShowIsDraw();
    void OnClick_Draw_Btn();
    void OnDrawAward(const std::string& _rewardNum);
};

} // namespace game
