// One row of the online awards: a free reward and an advertisement reward, unlocked by today's play time.
#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

struct OnlineAwardData;

class UI_OnlineAward_Item : public engine::Behaviour {
public:
    engine::GameObject* m_Award_Obj_0 = nullptr; ///< pressing it takes the free reward
    engine::UiImage* m_Award_Img_Obj_0 = nullptr;
    engine::Text* m_AwardNum_Text_Obj_0 = nullptr;
    engine::GameObject* m_Effect_Img_Obj_0 = nullptr;
    engine::GameObject* m_Unlock_Img_Obj_0 = nullptr;       ///< lock while the row is locked
    engine::GameObject* m_AlreadyDraw_Info_Obj_0 = nullptr; ///< "taken"
    engine::GameObject* m_Draw_Btn_Obj = nullptr;           ///< take marker of the free reward
    engine::GameObject* m_Award_Obj_1 = nullptr;            ///< pressing it watches an advert for reward 1
    engine::UiImage* m_Award_Img_Obj_1 = nullptr;
    engine::Text* m_AwardNum_Text_Obj_1 = nullptr;
    engine::GameObject* m_Effect_Img_Obj_1 = nullptr;
    engine::GameObject* m_Unlock_Img_Obj_1 = nullptr;
    engine::GameObject* m_AlreadyDraw_Info_Obj_1 = nullptr;
    engine::GameObject* m_FreeDraw_Btn_Obj = nullptr; ///< take marker of the advertisement reward
    engine::Text* m_Award_Info_Obj = nullptr;         ///< unlock label, from the row's time
    engine::GameObject* m_CanDraw_Info_Obj = nullptr; ///< shown while unlocked

    int itemId = 0;
    int awardType_0 = 0, awardType_1 = 0;
    std::string awardNum_0, awardNum_1;
    float targetTime = 0;
    float curTime = 0;
    bool isUnlock = false, isDraw_0 = false, isDraw_1 = false;

    void Awake() override;

    void Init(int _itemId, const OnlineAwardData& _data, float _curTime);
    void IsUnlockAward(float _curTime);
    void OnInit_Award_0();
    void OnInit_Award_1();
    /// Unlocked and not taken: marks it taken, then presents it in the gain panel.
    void OnClick_Draw_Btn();
    /// Unlocked and not taken: a rewarded advert, OnFreeDraw when it pays.
    void OnClick_FreeDraw_Btn();
    void OnFreeDraw();

    /// The row label of an unlock time: seconds below two minutes, else minutes, whole hours from two.
    static std::string GetUnlockLabel(int seconds);
};

} // namespace game
