// The curtain between the modes: a picture of the mode being left zooms up, and the panel leaves by itself.
#pragma once
#include "game/ui/UIParent.h"

namespace game {

class UI_SwitchMode : public UIParent {
public:
    engine::GameObject* m_Mode_Img_Obj_1 = nullptr; ///< shown when leaving the normal mode
    engine::GameObject* m_Mode_Img_Obj_2 = nullptr; ///< shown when leaving the festival mode
    engine::GameObject* m_Panel_Obj = nullptr;
    float animScale = 10;  ///< scale the picture zooms to
    float showTime = 0.6f; ///< seconds the panel stays
    float time = 0;
    bool isStart = false;

    void OpenPanel() override;
    void Update() override;
    void Init();
    void OnClose();
};

} // namespace game
