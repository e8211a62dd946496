/*
 * Shows the picture of the current mode, zooms it up from nothing and closes the panel once its
 * display time has passed. Init restarts picture and timer on each opening, and Update counts the
 * time.
 */
#include "game/rewards/UI_SwitchMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/data/UserData.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

void UI_SwitchMode::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_SwitchMode::Init() {
    SetShown(m_Mode_Img_Obj_1, false);
    SetShown(m_Mode_Img_Obj_2, false);
    engine::GameObject* shown = UserData::IsFestivalMode() ? m_Mode_Img_Obj_2 : m_Mode_Img_Obj_1;
    if (shown) {
        SetShown(shown, true);
        engine::Transform& t = shown->transform();
        // Ends a zoom left from an earlier opening, which would otherwise go on changing the
        // scale.
        engine::Tween::Kill(t);
        t.SetLocalScale(glm::vec3(0.0f));
        // The zoom takes 0.5 s; with the default showTime of 0.6 s the full size stays briefly
        // before the close.
        engine::Tween::Scale(t, animScale, 0.5f);
    }
    time = 0;
    isStart = true;
}

void UI_SwitchMode::Update() {
    if (!isStart) return;
    if (time >= showTime) {
        // Cleared first, so the close is asked for once per opening.
        isStart = false;
        OnClose();
    } else {
        time += engine::Time::deltaTime();
    }
}

void UI_SwitchMode::OnClose() { UIManager::CloseUI(&gameObject()); }

} // namespace game
