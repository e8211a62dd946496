// A shop item: jewels for a rewarded advertisement; once a day.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Text;
} // namespace engine

namespace game {

/// Binds its elements by name when it is created; refills its texts every time it is shown.
class UI_Shop_Item_BuyJewel_0 : public engine::Behaviour {
public:
    int id = 0;
    int jewelNum = 0;
    engine::Text* m_Add_JewelNum_Text = nullptr;
    engine::GameObject* m_FreeDraw_Btn = nullptr;
    engine::GameObject* m_Taken_Obj = nullptr; ///< "come back tomorrow", shown once today's is taken

    void Awake() override;
    void OnEnable() override;
    void Init();
    void OnClick_FreeDraw_Btn();
};

} // namespace game
