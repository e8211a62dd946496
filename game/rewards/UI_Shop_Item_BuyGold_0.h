// A shop item: gold, counted in units of the offline gold rate, for a rewarded advertisement; once a day.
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
class UI_Shop_Item_BuyGold_0 : public engine::Behaviour {
public:
    int id = 0;
    uint64_t addOfflineTime = 0; ///< seconds of offline gold the item gives
    std::string goldNum;         ///< addOfflineTime x the offline gold rate, decimal
    engine::Text* m_Add_GoldNum_Text = nullptr;
    engine::UiImage* m_GoldAward_Img = nullptr;
    engine::UiImage* m_AddGold_Img = nullptr;
    std::vector<engine::Sprite> m_GoldAward_Sprites; ///< big picture: [0] normal, [1] festival
    engine::GameObject* m_FreeDraw_Btn = nullptr;
    engine::GameObject* m_Taken_Obj = nullptr; ///< "come back tomorrow", shown once today's is taken

    void Awake() override;
    void OnEnable() override;
    void Init();
    void OnClick_FreeDraw_Btn();
};

} // namespace game
