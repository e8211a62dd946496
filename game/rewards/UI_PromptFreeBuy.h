// The free-buy prompt: after a failed gold or jewel payment, an amount of either for watching a
// rewarded advertisement.
#pragma once
#include "game/screens/UIKindPanel.h"
#include "game/ui/UIParent.h"

#include <cstdint>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

/// Panel UI_PromptFreeBuy; kind 0 is the gold offer, 1 the jewel offer.
class UI_PromptFreeBuy : public UIParent, public UIKindPanel {
public:
    static UI_PromptFreeBuy* instance;

    engine::GameObject* m_Dialogue_Obj = nullptr;
    engine::Text* m_Dialogue_Info_Text = nullptr;
    engine::GameObject* m_Item_Obj = nullptr;
    engine::UiImage* m_AwardImg_Obj = nullptr;
    engine::Text* m_Num_Text = nullptr;
    engine::GameObject* m_Btn_List_Obj = nullptr;
    engine::GameObject* m_FreeDraw_Btn_Obj = nullptr;
    engine::GameObject* m_Retrun_Btn_Obj = nullptr;
    engine::GameObject* m_Panel_Obj = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Init(int _type) override;
    void OnClick_FreeDraw_Btn();
    void OnClick_Retrun_Btn();

    int GetType() const { return type; }
    uint64_t GetBuyNum() const { return buyNum; }
    int GetOfferId() const { return id; }

private:
    engine::Sequence IOpen();
    void OnFreeDraw();
    int type = 0;
    uint64_t buyNum = 0;
    int id = 0;
    bool granted = false;
};

} // namespace game
