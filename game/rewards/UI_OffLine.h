// Offline earnings: gold for the time away, capped, taken once or doubled for a rewarded advert and
// handed over through the gain panel.
#pragma once
#include "game/screens/UIKindPanel.h"
#include "game/ui/UIParent.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

/// Panel UI_OffLine, opened by the main screen's offline check. Amounts are whole gold in unsigned
/// 64-bit, held at the largest value instead of wrapping.
class UI_OffLine : public UIParent, public UIKindPanel {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_OffLine* instance;

    engine::UiImage* m_GoldAward_Img_1 = nullptr;
    engine::GameObject* m_Award_Obj_1 = nullptr;
    engine::Text* m_AwardNum_Text_1 = nullptr;
    engine::UiImage* m_GoldAward_Img_2 = nullptr;
    engine::GameObject* m_Award_Obj_2 = nullptr;
    engine::Text* m_AwardNum_Text_2 = nullptr;
    engine::GameObject* m_Draw_Btn_Obj = nullptr;       ///< take the single amount
    engine::GameObject* m_DoubleDraw_Btn_Obj = nullptr; ///< the doubled amount for an advert
    engine::GameObject* m_Info_Obj = nullptr;           ///< cap notice; its name is its text key
    engine::GameObject* m_Return_Btn_Obj = nullptr;     ///< closes exactly as the draw button does

    uint64_t offLineTime = 0; ///< seconds paid for
    uint64_t createGold = 0;  ///< offline gold rate (per second) at the opening
    uint64_t goldNum = 0;     ///< the single amount
    int offline_VIP_Var = 1;  ///< factor on the cap
    int compoundMaxOffLine = 0; ///< the cap in seconds

    void Awake() override;
    void OnDestroy() override;

    /// Computes and shows both amounts from the current mode's offline stamp. _type is not used.
    void Init(int _type) override;
    /// Closes (stamp, opening sequence), then the single amount in the gain panel.
    void OnClick_Draw_Btn();
    /// Asks for the "offline_Double" advert; OnDoubleDraw when it has paid.
    void OnClick_DoubleDraw_Btn();
    /// Closes, then twice the amount in the gain panel.
    void OnDoubleDraw();
    /// Stamps the current mode's offline time, advances the daily opening sequence and closes.
    void OnClick_Return_Btn();

private:
    void OpenGain(uint64_t gold);
};

} // namespace game
