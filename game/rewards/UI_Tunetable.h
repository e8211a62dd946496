// The lucky wheel: six weighted prizes, a daily free spin, a stock of advertisement spins that refills,
// and jewel spins.
#pragma once
#include "game/ui/UIParent.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

struct TunetableData;

class UI_Tunetable : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_Tunetable* instance;

    engine::GameObject* m_Retrun_Btn_Obj = nullptr;
    engine::GameObject* m_Tunetable_Obj = nullptr;  ///< the wheel with its frame
    engine::GameObject* m_Award_List_Obj = nullptr; ///< the turning part; children 0-5 the segments
    engine::Text* m_AwardNum_Text_Obj = nullptr;    ///< advertisement spins left, "left/max"
    engine::GameObject* m_FreeLotto_Btn_Obj_1 = nullptr; ///< advertisement spin
    engine::GameObject* m_JewelLotto_Btn_Obj = nullptr;  ///< jewel spin; child 0 its price text
    engine::GameObject* m_FreeLotto_Btn_Obj_2 = nullptr; ///< daily free spin
    engine::Text* m_AwardInfo_Text_Obj = nullptr;        ///< refill count-down or notice
    engine::GameObject* m_TunetablePanel_Obj = nullptr;  ///< input blocker while a spin runs

    std::string Info_Text;
    int curnum = 0;     ///< advertisement spins left, as last read
    bool isTime = false; ///< the refill count-down runs
    float time_1 = 0;   ///< seconds until the stock refills
    bool isSpin = false; ///< a spin runs
    float angle = 0;    ///< the turning part's angle, degrees counter-clockwise (it turns clockwise)

    void Awake() override;
    void OnDestroy() override;
    /// Close button, wheel, blocker and info hidden until OpenPanel.
    void OnEnable() override;
    /// Init, then the base opening.
    void OpenPanel() override;
    /// A spin cut short by closing the panel pays its prize at once.
    void OnDisable() override;
    void Update() override;

    void Init();
    void OnShowBtn();
    void OnShowTunetableItem();
    void OnShowAwardNum();
    void OnShowLotto_BtnInit();
    void OnShowAwardInfo_Text();
    static std::string GetTimeText(float _time);
    void OnClick_FreeLotto_Btn_2();
    void OnClick_FreeLotto_Btn_1();
    void OnFreeLotto();
    void OnClick_JewelLotto_Btn();
    void OnLotto();
    void OnClick_Close_Btn();
    void OnOpenGain(int id, const std::string& num, int ishave);

    /// The segment a spin stops on: the first id whose running sum of odds exceeds r, r drawn from
    /// [0, total). -1 when the total is not positive.
    static int DrawPrize();
    /// The kind and amount text a prize is presented with (gold prizes as kind 0 in whole gold).
    static void GetPrize(const TunetableData& data, int& kind, std::string& num);
    /// A prize saved when its spin started and never presented (a quit mid-spin) is granted now.
    static void OnGrantPending();

private:
    engine::Sequence ILotto(int n);
    void Turn(float seconds);
    void SetAngle(float a);
};

} // namespace game
