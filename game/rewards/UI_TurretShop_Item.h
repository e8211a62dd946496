// One row of the turret shop: a turret level sold for gold, for jewels, free on its cool-down, or
// shown locked.
#pragma once
#include "engine/core/Behaviour.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

/// A row binds its elements by name when it is created (layout UI_TurretShop_Item).
class UI_TurretShop_Item : public engine::Behaviour {
public:
    int itemID = 0;
    int level = 0;
    int turretID = 0;
    engine::UiImage* m_Item_Img = nullptr;
    engine::UiImage* m_ItemShade_Img = nullptr;
    engine::Text* m_Item_Level_Text = nullptr;
    engine::Text* m_Item_Name_Text = nullptr;
    engine::Text* m_Item_Info_Text = nullptr;
    engine::GameObject* m_Expect_Info_Obj = nullptr;
    engine::GameObject* m_Unlock_Img_Obj = nullptr;
    engine::GameObject* m_GoldBuy_Btn_Obj = nullptr;
    engine::UiImage* m_Gold_Img = nullptr;
    engine::Text* m_GoldBuyPrice_Text = nullptr;
    engine::GameObject* m_JewelBuy_Btn_Obj = nullptr;
    engine::Text* m_JewelBuyPrice_Text = nullptr;
    engine::GameObject* m_FreeBuy_Btn_Obj = nullptr;
    uint64_t basicPrice = 0;
    int buyType = 0; ///< 0 not for sale, 1 gold, 2 jewels
    uint64_t buyPrice = 0;
    uint64_t jewelPrice = 0;

    void Awake() override;

    void Init(int _itemID, int _level);
    void OnShow_FreeBuy_Btn_Init();
    void OnBuyPriceInit();
    void OnClick_GoldBuy_Btn();
    void OnClick_JewelBuy_Btn();
    void OnClick_FreeBuy_Btn();
    /// The free buy after the advertisement: the turret, the cool-down stamp, the row again.
    void OnFreeBuy();
    /// Seconds since the last free buy (large when there was none).
    static int SecondsSinceFreeBuy();

private:
    int freeBuyLevel = 0;
};

} // namespace game
