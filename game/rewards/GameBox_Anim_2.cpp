/*
 * Runs the win gift box from its drop to the moment it hands over to the offer panel. Init records
 * the resting scales and label position, then Update derives each frame's pulse from them and
 * checks two triggers, the clock and a tap. Both triggers end in OnClick_OpenGift_Btn, where
 * isCanOpen lets the first call through and turns later ones away. Two clocks run side by side:
 * time decides the opening, shown drives the looks.
 */
#include "game/rewards/GameBox_Anim_2.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/CameraView.h"
#include "engine/render/TextLabel3D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/data/UI_Config.h"
#include "game/ui/UIManager.h"

#include <glm/gtx/norm.hpp>

#include <cmath>

namespace game {

void GameBox_Anim_2::Init(glm::vec3 _pos) {
    isCanOpen = false;
    if (GameTra* tra = GameTra::instance; tra && tra->m_Other_Tra)
        transform().SetParent(&tra->m_Other_Tra->transform(), true);
    transform().SetPosition(_pos + glm::vec3(0.0f, 0.35f, 0.0f));
    if (engine::GameObject* first = gameObject().GetChild(0)) first->SetActive(true);
    time = 0;
    shown = 0;
    // The scales are taken before Update first changes them. Each frame multiplies these stored
    // values, so the pulse does not build up from frame to frame.
    if (engine::GameObject* box = m_Box_Obj.Get()) boxScale = box->transform().localScale();
    if (engine::GameObject* glow = m_Glow_Obj.Get()) glowScale = glow->transform().localScale();
    if (engine::GameObject* tap = m_Tap_Obj.Get()) {
        tapPos = tap->transform().localPosition();
        if (auto* label = tap->GetComponent<engine::TextLabel3D>()) label->text = UI_Config::GetTxt("txt_giftbox_tap");
    }
    isCanOpen = true;
    StartSequence(IDrop());
}

engine::Sequence GameBox_Anim_2::IDrop() {
    engine::GameObject* box = m_Box_Obj.Get();
    if (!box) co_return;
    box->transform().SetLocalPosition(endPos);
    engine::Tween::LocalMove(box->transform(), glm::vec3(0.0f), 0.2f);
    co_await engine::Wait(0.2f);
    // The pointer from before the wait is used again below, which holds only while the weak handle
    // still finds the box.
    if (!m_Box_Obj) co_return;
    // With the default rotateTime one round lasts 0.2 + 1.0 + 0.3 = 1.5 s, and it repeats until
    // stopped.
    engine::TweenSequence::Create()
        .AppendInterval(0.2f)
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, rotate}, rotateTime))
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, -rotate}, 2 * rotateTime))
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, 0}, rotateTime))
        .AppendInterval(0.3f)
        .SetLoops(-1)
        .SetTarget(*box);
}

// Treats the box as a sphere and tests the pointer's ray against it, so no collider is needed.
// Presses over UI, or while another panel is current, do not count.
bool GameBox_Anim_2::IsTapped() const {
    if (!engine::Input::GetPointerDown() || engine::EventSystem::PointerOverUI()) return false;
    if (UIManager::CurUIID() != UIID::UI_Main) return false;
    engine::CameraView* view = engine::CameraView::main();
    if (!view) return false;
    const engine::Ray ray = view->camera().ScreenPointToRay(engine::Input::pointerPosition(), Game::GetPointerScreenSize());
    // Distance from the box's centre to the pointer's ray.
    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, tapHeight, 0.0f);
    // Unit length is needed for the dot product below to be a distance along the ray.
    const glm::vec3 dir = glm::normalize(ray.direction);
    const glm::vec3 toCentre = centre - ray.origin;
    const float along = glm::dot(toCentre, dir);
    // A centre behind the ray's origin is no hit, even if the line extended backwards would pass
    // through the sphere.
    if (along < 0) return false;
    // Compares squares to spare a root. With toCentre (0.5, 0, 10) and dir (0, 0, 1), along is 10
    // and the rest (0.5, 0, 0); 0.25 is within 0.8 * 0.8 = 0.64, so the tap hits.
    return glm::length2(toCentre - along * dir) <= tapRadius * tapRadius;
}

void GameBox_Anim_2::Update() {
    if (!isCanOpen) return;
    shown += engine::Time::unscaledDeltaTime();
    // Runs from 0 to 1 and back in about 1.26 s (2 pi / 5). By default the box then scales between
    // 1 and 1.06 of its size, the glow between 0.9 and 1.1, and the label rises by up to 0.15.
    const float wave = 0.5f + 0.5f * std::sin(shown * 5.0f);
    if (engine::GameObject* box = m_Box_Obj.Get()) box->transform().SetLocalScale(boxScale * (1 + breathe * wave));
    if (engine::GameObject* glow = m_Glow_Obj.Get()) glow->transform().SetLocalScale(glowScale * (0.9f + 0.2f * wave));
    if (engine::GameObject* tap = m_Tap_Obj.Get()) tap->transform().SetLocalPosition(tapPos + glm::vec3(0.0f, 0.15f * wave, 0.0f));
    // Only time in view counts: the result panel and any other panel over the field hold the clock.
    if (UIManager::CurUIID() == UIID::UI_Main) time += engine::Time::deltaTime();
    if (time >= autoOpenTime || IsTapped()) OnClick_OpenGift_Btn();
}

void GameBox_Anim_2::OnClick_OpenGift_Btn() {
    if (!isCanOpen) return;
    // Lowered before the panel opens, so a call arriving from there finds the box already spent.
    isCanOpen = false;
    // The offer panel starts the next level when it closes; without one the level starts now.
    bool offered = UIManager::OpenUI(UIID::UI_SuccessGift, UIID::UI_None) != nullptr;
    scene().Destroy(&gameObject());
    if (!offered && Game::instance) Game::instance->OnStartGame();
}

} // namespace game
