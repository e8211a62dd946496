// The gift offer of the big gift box and of the UFO: one gift drawn from its list, claimed for free,
// for an advertisement or for jewels, and presented by the gain panel.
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

/// Panel UI_BigGift. The layout names every m_ element below; the jewel button's child 0 is its price.
class UI_BigGift : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_BigGift* instance;

    engine::GameObject* m_FreeItem_Obj = nullptr; ///< the extra item that comes with some gifts
    engine::UiImage* m_FreeItem_Img_Obj = nullptr;
    engine::Text* m_FreeItem_Num_Obj = nullptr;
    engine::Text* m_Title_Obj = nullptr;
    engine::UiImage* m_Item_Img_Obj = nullptr;
    engine::Text* m_Info_Obj = nullptr;
    engine::GameObject* m_FreeBuy_Btn = nullptr;  ///< claim for an advertisement
    engine::GameObject* m_JewelBuy_Btn = nullptr; ///< claim for jewels
    engine::GameObject* m_Draw_Btn = nullptr;     ///< claim for free
    engine::GameObject* m_Return_Btn = nullptr;
    engine::Text* m_Hint = nullptr; ///< how the gift is claimed (optional); sits under the extra item

    int id = -1;          ///< index of the drawn gift in its list; -1 none
    int type = -1;        ///< reward kind
    std::string num;      ///< amount text
    int freeType = 0;     ///< extra item's kind
    std::string freeNum;  ///< extra item's amount ("" none)
    int jewelNum = 0;     ///< jewel price
    int odds = 0;         ///< total weight of the list
    std::vector<std::pair<int, int>> itemDic; ///< gift index -> running sum of weights
    int UIType = 1;       ///< 1 big gift box, 2 UFO

    /// Binds the elements and buttons; throws engine::Error naming the layout when one is missing.
    void Awake() override;
    void OnDestroy() override;

    /// Draws and shows a gift: 1 from the big-box list, 2 from the UFO list.
    void Init(int _uitype);
    void OnStart_1();
    void OnStart_2();
    void OnClick_Draw_Btn();
    void OnClick_FreeBuy_Btn();
    void OnClick_JewelBuy_Btn();
    /// The gain panel presents the gift; the extra item is granted with it; the panel closes.
    void OnBuy();
    void OnClick_Return_Btn();
    /// True when the extra item is real (an amount above 0).
    bool HasFreeItem() const;

private:
    void ShowHint(int drawType);
    float hintY = 0; ///< the hint's place under the extra item
};

} // namespace game
