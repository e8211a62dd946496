#include "game/rewards/GameBox_Anim_2.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/CameraView.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/ui/UIManager.h"

#include <glm/gtx/norm.hpp>

namespace game {

void GameBox_Anim_2::Init(glm::vec3 _pos) {
    isCanOpen = false;
    if (GameTra* tra = GameTra::instance; tra && tra->m_Other_Tra)
        transform().SetParent(&tra->m_Other_Tra->transform(), true);
    transform().SetPosition(_pos + glm::vec3(0.0f, 0.35f, 0.0f));
    if (engine::GameObject* first = gameObject().GetChild(0)) first->SetActive(true);
    time = 0;
    isCanOpen = true;
    StartSequence(IDrop());
}

engine::Sequence GameBox_Anim_2::IDrop() {
    engine::GameObject* box = m_Box_Obj.Get();
    if (!box) co_return;
    box->transform().SetLocalPosition(endPos);
    engine::Tween::LocalMove(box->transform(), glm::vec3(0.0f), 0.2f);
    co_await engine::Wait(0.2f);
    if (!m_Box_Obj) co_return;
    engine::TweenSequence::Create()
        .AppendInterval(0.2f)
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, rotate}, rotateTime))
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, -rotate}, 2 * rotateTime))
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, 0}, rotateTime))
        .SetLoops(3)
        .SetTarget(*box);
}

bool GameBox_Anim_2::IsTapped() const {
    if (!engine::Input::GetPointerDown() || engine::EventSystem::PointerOverUI()) return false;
    engine::CameraView* view = engine::CameraView::main();
    if (!view) return false;
    const engine::Ray ray = view->camera().ScreenPointToRay(engine::Input::pointerPosition(), Game::GetPointerScreenSize());
    // Distance from the box's centre to the pointer's ray.
    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, 0.25f, 0.0f);
    const glm::vec3 dir = glm::normalize(ray.direction);
    const glm::vec3 toCentre = centre - ray.origin;
    const float along = glm::dot(toCentre, dir);
    if (along < 0) return false;
    return glm::length2(toCentre - along * dir) <= tapRadius * tapRadius;
}

void GameBox_Anim_2::Update() {
    if (!isCanOpen) return;
    time += engine::Time::deltaTime();
    if (time >= autoOpenTime || IsTapped()) OnClick_OpenGift_Btn();
}

void GameBox_Anim_2::OnClick_OpenGift_Btn() {
    if (!isCanOpen) return;
    isCanOpen = false;
    // The offer panel starts the next level when it closes; without one the level starts now.
    bool offered = UIManager::OpenUI(UIID::UI_SuccessGift, UIID::UI_None) != nullptr;
    scene().Destroy(&gameObject());
    if (!offered && Game::instance) Game::instance->OnStartGame();
}

} // namespace game
