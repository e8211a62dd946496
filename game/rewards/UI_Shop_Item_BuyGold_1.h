// A shop item: gold, counted in units of the offline gold rate, for jewels.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

/// Binds its elements by name when it is created; refills its texts every time it is shown.
class UI_Shop_Item_BuyGold_1 : public engine::Behaviour {
public:
    int id = 0;
    uint64_t addOfflineTime = 0;
    std::string goldNum;
    engine::Text* m_Add_GoldNum_Text = nullptr;
    engine::UiImage* m_GoldAward_Img = nullptr;
    engine::UiImage* m_AddGold_Img = nullptr;
    std::vector<engine::Sprite> m_GoldAward_Sprites;
    engine::GameObject* m_JewelBuy_Btn = nullptr;
    engine::Text* m_JewelPrice_Text = nullptr;
    int jewelBuyPrice = 0;

    void Awake() override;
    void OnEnable() override;
    void Init();
    void OnClick_JewelBuy_Btn();
};

} // namespace game
