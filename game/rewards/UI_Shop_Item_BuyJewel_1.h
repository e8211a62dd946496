// A shop item: a bigger pack of jewels for jewels.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Text;
} // namespace engine

namespace game {

/// Binds its elements by name when it is created; refills its texts every time it is shown.
class UI_Shop_Item_BuyJewel_1 : public engine::Behaviour {
public:
    int id = 0;
    int addJewelNum = 0;
    engine::Text* m_Add_JewelNum_Text = nullptr;
    engine::GameObject* m_JewelBuy_Btn = nullptr;
    engine::Text* m_JewelPrice_Text = nullptr;
    int jewelBuyPrice = 5;

    void Awake() override;
    void OnEnable() override;
    void Init();
    void OnClick_JewelBuy_Btn();
};

} // namespace game
