/*
 * Blocks the game with a waiting panel until the internet is reachable again. Update tests the
 * connection on each frame and closes the panel as soon as it is back; until then it keeps the
 * panel in front and turns the spinner in steps. The retry button, brought in by a timed sequence,
 * makes the same test on demand.
 */
#include "game/screens/UI_NetWork.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

UI_NetWork* UI_NetWork::instance = nullptr;

void UI_NetWork::Awake() {
    instance = this;
    BindClick(m_Refresh_Btn_Obj, [this] { OnClick_Refresh_Btn(); });
}

void UI_NetWork::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_NetWork::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_NetWork::Init() {
    if (m_Refresh_Btn_Obj) m_Refresh_Btn_Obj->SetActive(false);
    StartSequence(IShowRefresh());
    time = 0;
    isStart = true;
}

engine::Sequence UI_NetWork::IShowRefresh() {
    co_await engine::Wait(1.5f);
    if (m_Refresh_Btn_Obj) m_Refresh_Btn_Obj->SetActive(true);
}

void UI_NetWork::Update() {
    if (engine::Platform::IsInternetReachable()) {
        UIManager::CloseUI(&gameObject());
        return;
    }
    engine::GameObject* parent = gameObject().parent();
    // Later siblings are drawn on top, so a panel opened afterwards would cover this one. It is
    // moved only when it is not last already.
    if (parent && !parent->children().empty() && parent->children().back() != &gameObject())
        gameObject().transform().SetAsLastSibling();
    if (!isStart) return;
    time += engine::Time::deltaTime();
    if (time >= intervalTime) {
        time = 0;
        if (m_LoadingImg_Obj) {
            engine::Transform& t = m_LoadingImg_Obj->transform();
            // Each step adds to the current rotation. With the defaults, 45 degrees every 0.5 s, a
            // full turn takes 8 steps or about 4 s.
            t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(-angle), glm::vec3(0, 0, 1)));
        }
    }
}

void UI_NetWork::OnClick_Refresh_Btn() {
    if (engine::Platform::IsInternetReachable()) UIManager::CloseUI(&gameObject());
}

} // namespace game
