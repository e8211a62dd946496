// One day of the seven-day sign-in calendar.
#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

class UI_SignIn_Item : public engine::Behaviour {
public:
    engine::Text* m_Daily_Text = nullptr; ///< caption; its language key is its object name + "_" + day
    engine::UiImage* m_Award_Img_Obj = nullptr;
    engine::Text* m_AwardNum_Text_Obj = nullptr;
    engine::GameObject* m_Prompt_Obj = nullptr;    ///< received marker
    engine::GameObject* m_Today_Img_Obj = nullptr; ///< today marker
    int id = 0;         ///< day 1-7
    int awardType = 0;  ///< reward kind of the day
    std::string awardNum;

    /// Caption and reward of day _id from the sign-in table.
    void Init(int _id);
};

} // namespace game
