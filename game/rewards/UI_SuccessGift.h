// The gift offer after a won level: one gift of the win list, claimed for free, for an advertisement or
// for jewels and granted at once; the next level starts when the panel closes.
#pragma once
#include "game/ui/UIParent.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

/// Panel UI_SuccessGift. The layout names every m_ element below; the jewel button's child 0 is its price.
class UI_SuccessGift : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_SuccessGift* instance;

    engine::GameObject* m_Item_Obj = nullptr;
    engine::UiImage* m_Item_Img_Obj = nullptr;
    engine::Text* m_Info_Obj = nullptr;
    engine::GameObject* m_FreeBuy_Btn = nullptr;
    engine::GameObject* m_JewelBuy_Btn = nullptr;
    engine::GameObject* m_Draw_Btn = nullptr;
    engine::GameObject* m_Return_Btn = nullptr;

    int id = -1;     ///< index of the drawn gift; -1 none
    int type = -1;   ///< reward kind
    std::string num; ///< amount text
    int jewelNum = 0;
    int odds = 0;
    std::vector<std::pair<int, int>> itemDic;

    /// Binds the elements and buttons and builds the weights of the win list once.
    void Awake() override;
    void OnDestroy() override;
    /// Draws a gift, then the base opening.
    void OpenPanel() override;
    /// Hides the panel and starts the next level, once per opening, whatever closed it.
    void ClosePanel() override;

    void Init();
    void OnClick_Draw_Btn();
    void OnClick_FreeBuy_Btn();
    void OnClick_JewelBuy_Btn();
    /// Grants the gift with its flying icons, then closes.
    void OnBuy();
    void OnClick_Return_Btn();

private:
    bool isLevelPending = false; ///< this opening still owes the start of the next level
};

} // namespace game
