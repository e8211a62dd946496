// The bottom bar: gold counter with its arrival label, the buy-turret button and the tab row. Every
// gold payment and every gold arrival goes through it.
#pragma once
#include "game/ui/UIParent.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

/// Shows and spends the festival gold in the festival mode, the normal gold otherwise.
class UI_Bottom : public UIParent {
public:
    /// The tab whose panel is open from the bar.
    enum class OpenType { None = 0, Upgrade = 1, TurretShop = 2, Achieve = 3, Shop = 4, FestivalTask = 5 };

    /// The bar, set on creation; nullptr when the scene has none.
    static UI_Bottom* instance;

    engine::GameObject* m_Gold_Obj = nullptr; ///< gold counter; the target of flying gold
    engine::UiImage* m_Gold_Img = nullptr;
    engine::Text* m_GoldNum_Text = nullptr;
    engine::GameObject* m_AddGold_Obj = nullptr; ///< the arrival label
    engine::UiImage* m_AddGold_Img = nullptr;
    engine::Text* m_AddGoldNum_Text = nullptr;
    // Tab buttons; child "RedDot" of each normal one is its badge.
    engine::GameObject* m_Upgrade_Btn_Obj = nullptr;
    engine::GameObject* m_TurretShop_Btn_Obj = nullptr;
    engine::GameObject* m_Achieve_Btn_Obj = nullptr;
    engine::GameObject* m_Shop_Btn_Obj = nullptr;
    engine::GameObject* m_FestivalTask_Btn_Obj = nullptr;
    engine::GameObject* m_CloseFestival_Btn_Obj = nullptr;
    // Tab labels; child "Selected" of each is the selected marker.
    engine::GameObject* m_Upgrade_Info_Obj = nullptr;
    engine::GameObject* m_TurretShop_Info_Obj = nullptr;
    engine::GameObject* m_Achieve_Info_Obj = nullptr;
    engine::GameObject* m_Shop_Info_Obj = nullptr;
    engine::GameObject* m_FestivalTask_Info_Obj = nullptr;
    engine::GameObject* m_CloseFestival_Info_Obj = nullptr;
    engine::GameObject* m_BuyTurret_Btn_Obj = nullptr;
    engine::Text* m_BuyPrice_Text = nullptr;
    engine::UiImage* m_BuyPrice_Img = nullptr; ///< the currency the price is paid in: gold, or candy in the festival
    engine::UiImage* m_BuyTurret_Img = nullptr;
    engine::Text* m_BuyTurretLevel_Text = nullptr;
    engine::GameObject* m_CloseUI_Btn_Obj = nullptr; ///< shown in place of the buy button while a tab is open

    float redDotTime_TurretShop = 0; ///< seconds to the next badge evaluation
    float redDotTime_Achieve = 0; ///< seconds to the next badge evaluation
    uint64_t curHasGold = 0;         ///< the balance last written into the counter
    float showTime = 1;              ///< seconds the arrival label stays
    float show_time = 0;             ///< seconds it has been shown
    OpenType openType = OpenType::None; ///< the open tab; None while the buy button shows

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OpenPanel() override;

    /// Close button or buy button by the current panel, then price, gold and tab row.
    void Init();
    /// Gold icons, turret picture, price and level of the buy button from the controller's buy state.
    void OnBuyPriceInit();
    /// The counter from the saved balance; the arrival label hidden.
    void OnGoldInit();
    /// Rewrites the counter (and the price colour) when the saved balance changed.
    void OnUpdate_ShowCurGold();
    /// Hides the arrival label once it has stood showTime seconds.
    void OnUpdate_IsShowAddGold();
    /// Credits num to the current mode's gold 0.1 s from now (saturating) and shows "+num".
    void AddGold(uint64_t num, const std::string& name);
    /// The one place gold is credited: num onto the current mode's balance, at once and saturating.
    /// Every gold arrival ends here, whether the bar shows it or not.
    static void CreditGold(uint64_t num);
    /// Spends num of the current mode's gold. False and unchanged when short; then (outside the
    /// tutorial) the free-buy offer when an advert is ready, else the prompt (kind 1, festival 5).
    bool SubGold(uint64_t num, const std::string& name = "");
    /// Tab row of the mode, with only the open tab marked.
    void OnShowOpenType();
    /// Each opens its tab's panel (closing the tab open before).
    void OnClick_Upgrade_Btn();
    void OnClick_TurretShop_Btn();
    void OnClick_Achieve_Btn();
    void OnClick_Shop_Btn();
    void OnClick_FestivalTask_Btn();
    /// Closes the open tab's panel; back to the buy button.
    void OnClick_CloseUI_Btn();
    /// Buys one turret of the current buy level when a slot is free and the gold is there.
    void OnClick_BuyTurret_Btn();
    /// Leaves the festival: the mode-switch panel, then the normal mode 0.5 s later.
    void OnClick_CloseFestival_Btn();
    /// Badges of the tab buttons; the evaluations run every 2 s from FixedUpdate.
    void OnShowRedDot_Upgrade_True();
    void OnShowRedDot_Upgrade_False();
    void OnShowRedDot_Upgrade();
    void OnShowRedDot_TurretShop();
    void OnShowRedDot_Achieve();

private:
    void OnUpdate_IsShowRedDot();
    void RefreshPriceColour();
    void OpenTab(OpenType t, UIID id);
    void SetBadge(engine::GameObject* btn, bool on);
    engine::Sequence IAddGold(uint64_t num);
    engine::Sequence IOnClick_CloseFestival_Btn();
};

} // namespace game
