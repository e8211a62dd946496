// The shop: gold and jewels for rewarded advertisements or for jewels.
#pragma once
#include "game/ui/UIParent.h"

#include <string>

namespace game {

/// Panel UI_Shop. The item with id n is child n of its list; flying icons start there.
class UI_Shop : public UIParent {
public:
    static UI_Shop* instance;

    engine::GameObject* m_Jewel_List = nullptr;
    engine::GameObject* m_Gold_List = nullptr;
    bool isAnim = false; ///< a grant's flight is running

    void Awake() override;
    void OnDestroy() override;
    void OpenPanel() override;
    void Init() {}

    /// Gold grant of item _id: icons fly to the bar's arrival label, the gold lands 0.8 s later
    /// through the bar (even if the shop closed meanwhile).
    void OnShop_BuyFreeGold(int _id, const std::string& _num);
    /// Jewel grant of item _id: credited at once, icons fly to the jewel counter.
    void OnShop_BuyFreeJewel(int _id, const std::string& _num);

private:
    engine::Sequence IEndAnim();
    engine::SequenceId animId = 0;
};

} // namespace game
