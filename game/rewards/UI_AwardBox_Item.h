// One of the nine places of the award box: its saved reward, shown as an icon and an amount.
#pragma once
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

class UI_AwardBox_Item : public engine::Behaviour {
public:
    int itemID = 0;                          ///< the place index (0-8)
    engine::GameObject* m_Award_Img_Obj = nullptr;     ///< child 0
    engine::GameObject* m_AwardNum_Text_Obj = nullptr; ///< child 1
    bool isHas = false;                      ///< the place holds a reward
    int awardType = -1;                      ///< reward kind, -1 empty
    std::string awardNum = "0";              ///< amount text

    /// Takes the icon and text as children 0 and 1.
    void Awake() override;
    /// Reads the saved place _id and shows its reward (nothing for an empty place).
    void Init(int _id);
};

} // namespace game
