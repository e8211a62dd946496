// Board input of the controller: picking, dragging, dropping (move, swap, merge), deleting, taps on
// gift boxes and the flying gift, and the merge condition.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/Turret.h"
#include "game/board/Compound_Item.h"
#include "game/board/DropOutcome.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameBox_Anim.h"
#include "game/screens/UI_Prompt.h"
#include "game/services/GameSound.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr float kLiftHeight = 1.0f;   // world height of a lifted turret
constexpr float kLiftScale = 0.8f;    // uniform scale of a lifted turret
constexpr float kFingerOffset = 0.8f; // the turret stands this far beyond the finger so it stays visible
// Must equal the two 0.1 s waits in Compound_Item::IOnCompoundAnim; if one changes, the other has
// to follow.
constexpr float kBurstDelay = 0.2f;   // the merge animation's length: the burst comes with the new turret

// An id of -1 means no slot, so callers can pass the last hovered id without testing it.
void SetHighlight(Game& g, int id, bool on) {
    if (id < 0) return;
    if (Compound_Item* c = g.GetCompoundItem(id)) {
        if (on)
            c->OnPromptEffect_True();
        else
            c->OnPromptEffect_False();
    }
}

// The delete area's child "Hot" lights while the lifted turret hovers over it.
void SetDeleteHot(Game& g, bool on) {
    engine::GameObject* area = g.m_DeleteTurret_Obj.Get();
    if (!area) return;
    if (engine::GameObject* hot = area->FindChild("Hot"))
        if (hot->activeSelf() != on) hot->SetActive(on);
}

} // namespace

// Falls back from the renderer to the scene's event system and then to a fixed size, so the ray
// calculation never divides by a missing screen.
glm::vec2 Game::GetPointerScreenSize() {
    if (engine::Renderer* r = engine::Renderer::Current()) return r->ScreenSize();
    if (engine::Scene* s = engine::Scene::CurrentOrNull()) return engine::EventSystem::Of(*s).screenSize();
    return {1080.0f, 1920.0f};
}

// The id is the child index under the turret anchor. Null comes back for a negative id, before the
// anchor exists, or when that child is no slot.
Compound_Item* Game::GetCompoundItem(int id) const {
    GameTra* tra = GameTra::instance;
    if (id < 0 || !tra || !tra->m_Turret_Tra) return nullptr;
    engine::GameObject* obj = tra->m_Turret_Tra->GetChild(id);
    return obj ? obj->GetComponent<Compound_Item>() : nullptr;
}

glm::vec3 Game::GetClick_PlanePos() {
    engine::CameraView* cam = engine::CameraView::main();
    // Cleared first so that a miss does not leave the previous hit in the member. Without a camera
    // or a hit the result is the origin, which looks like an ordinary point to callers.
    hit = engine::RaycastHit{};
    if (!cam) return glm::vec3(0.0f);
    ray = cam->camera().ScreenPointToRay(engine::Input::pointerPosition(), GetPointerScreenSize());
    if (!engine::Physics::Raycast(ray, engine::Physics::Infinity, engine::Layers::GetMask({StaticData::Plane}), hit))
        return glm::vec3(0.0f);
    return {hit.point.x, 0.0f, hit.point.z};
}

// Each slot is a square of half-width itemScope with its edges included: at x = 2 with a scope of
// 0.5 it covers 1.5 to 2.5. Where squares overlap, the lower index wins.
int Game::GetClick_CompoundItemID(const glm::vec3& point) const {
    for (size_t i = 0; i < turretPosList.size(); ++i) {
        const glm::vec3& p = turretPosList[i];
        if (point.x >= p.x - itemScope && point.x <= p.x + itemScope && point.z >= p.z - itemScope &&
            point.z <= p.z + itemScope)
            return static_cast<int>(i);
    }
    return -1;
}

bool Game::IsClick_DeleteTurret(const glm::vec3& point) const {
    engine::GameObject* area = m_DeleteTurret_Obj.Get();
    if (!area) return false;
    glm::vec3 c = area->transform().position();
    // A square of half-width deleteScope on the ground; height is ignored because the area need
    // not lie at y = 0.
    return std::fabs(point.x - c.x) <= deleteScope && std::fabs(point.z - c.z) <= deleteScope;
}

void Game::OnShow_DeleteTurret_True() {
    if (engine::GameObject* area = m_DeleteTurret_Obj.Get()) area->SetActive(true);
}

void Game::OnShow_DeleteTurret_False() {
    // The light goes out before the area is hidden, so the area does not come back already lit at
    // the next pick.
    SetDeleteHot(*this, false);
    if (engine::GameObject* area = m_DeleteTurret_Obj.Get()) area->SetActive(false);
}

// Only forgets the pick and moves no turret. Callers must first restore, hand over or destroy the
// lifted turret, since the source slot can no longer be found afterwards.
void Game::OnClearPick() {
    boardPress_ = false;
    OnShow_DeleteTurret_False();
    if (engine::GameObject* shadow = m_LiftShadow_Obj.Get()) shadow->SetActive(false);
    clickTurretObj.Reset();
    curCompoundItemID = -1;
    curCompoundItemObj.Reset();
    curCompoundLevel = 0;
    endCompoundItemID = -1;
    endCompoundItemObj.Reset();
    endCompoundLevel = 0;
}

void Game::OnUpdate_GetCompoundItem() {
    if (!isMain) return;
    UIID cur = UIManager::CurUIID();
    // The pick is kept untouched while the question is open, because OnPromptDelete_OK and
    // OnPromptDelete_NO still need the source slot.
    if (cur == UIID::UI_PromptDelete) return;
    if (cur != UIID::UI_Main) {
        OnBoardCovered();
        return;
    }
    // Press, drag and release are handled in this order, so a press and release within one frame
    // still count as a complete tap.
    if (engine::Input::GetPointerDown()) OnBoardPress();
    if (engine::Input::GetPointer() && clickTurretObj.Get()) OnBoardDrag();
    if (engine::Input::GetPointerUp()) OnBoardRelease();
}

void Game::OnBoardCovered() {
    // Cleared even with nothing lifted, so a press interrupted by a panel cannot end as a tap.
    boardPress_ = false;
    // A panel came in front of the board: the lifted turret goes home. The delete area and the
    // drop highlight go with it, or the highlight would stay lit with nothing dragged.
    if (Compound_Item* src = curCompoundItemObj.Get()) {
        src->OnRestore();
        // Must precede OnClearPick, which resets endCompoundItemID to -1 and would leave no id to
        // switch off.
        SetHighlight(*this, endCompoundItemID, false);
        OnClearPick();
    }
}

void Game::OnBoardPress() {
    // Only a touch that began on the board acts on it: the release of a press that closed a panel
    // (its confirm button) must not also open the gift box or catch the UFO under it.
    boardPress_ = !engine::EventSystem::PointerOverUI();
    if (!boardPress_) return;
    clickPos = GetClick_PlanePos();
    curCompoundItemID = GetClick_CompoundItemID(clickPos);
    Compound_Item* slot = GetCompoundItem(curCompoundItemID);
    engine::GameObject* turret = nullptr;
    // GetClickTurret comes last because it already changes the slot's state; gift boxes, merging
    // slots and empty ones are left as they are.
    if (slot && slot->itemState == CompoundState::Has && slot->GetTurretObj()) turret = slot->GetClickTurret();
    if (!turret) {
        // curCompoundItemObj stays empty, and that is how OnBoardRelease tells a tap from a drop.
        curCompoundItemID = -1;
        return;
    }
    OnShow_DeleteTurret_True();
    curCompoundItemObj = engine::Weak<Compound_Item>(slot);
    curCompoundLevel = slot->level;
    clickTurretObj = engine::Weak<engine::GameObject>(turret);
    // A turret taken from an attack slot stops firing while carried; Settle starts it again if it
    // comes to rest in an attack slot.
    if (auto* t = turret->GetComponent<Turret>()) t->OnAttack_End();
    turret->transform().SetLocalScale(glm::vec3(kLiftScale));
    // Kept where it stood so that it rises from its slot and glides to the finger.
    turret->transform().SetParent(gameObject().transform().parent(), true);
    glm::vec3 p = turret->transform().position();
    turret->transform().SetPosition({p.x, kLiftHeight, p.z});
    // The goal starts at the turret's own position, so it is not pulled towards the goal of an
    // earlier drag before the first ray hits.
    dragGoal = turret->transform().position();
}

void Game::OnBoardDrag() {
    // Not null here: OnUpdate_GetCompoundItem calls this only while the lifted turret exists.
    engine::GameObject* lifted = clickTurretObj.Get();
    if (engine::CameraView* cam = engine::CameraView::main()) {
        engine::RaycastHit h;
        ray = cam->camera().ScreenPointToRay(engine::Input::pointerPosition(), GetPointerScreenSize());
        if (engine::Physics::Raycast(ray, engine::Physics::Infinity, engine::Layers::GetMask({StaticData::Plane}), h)) {
            // Only the turret is offset; clickPos stays under the finger and decides the slot. A
            // touch at z = 3.0 draws the turret towards 2.2 but is tested against the slots at
            // 3.0.
            dragGoal = {h.point.x, kLiftHeight, h.point.z - kFingerOffset};
            clickPos = GetClick_PlanePos();
        }
    }
    // Eased towards the finger: close enough to feel attached, soft enough not to jitter.
    glm::vec3 p = lifted->transform().position();
    // The exponential makes the glide independent of frame rate. At a rate of 20, one frame of
    // 0.05 s covers 1 - e^-1, about 63 percent of the way, and two frames of 0.025 s cover the
    // same. Unscaled time keeps the feel equal at double speed.
    float k = 1.0f - std::exp(-dragFollowRate * engine::Time::unscaledDeltaTime());
    lifted->transform().SetPosition(p + (dragGoal - p) * k);
    if (engine::GameObject* shadow = m_LiftShadow_Obj.Get()) {
        glm::vec3 at = lifted->transform().position();
        shadow->transform().SetPosition({at.x, 0.02f, at.z});
        if (!shadow->activeSelf()) shadow->SetActive(true);
    }
    int id = GetClick_CompoundItemID(clickPos);
    // The previous slot goes dark before the new one lights, so at most one slot shows the hint
    // during a drag.
    if (id != endCompoundItemID) {
        SetHighlight(*this, endCompoundItemID, false);
        endCompoundItemID = id;
    }
    SetHighlight(*this, id, true);
    // A slot under the finger outranks the delete area, matching DecideDrop, which looks at the
    // area only without a target.
    SetDeleteHot(*this, id < 0 && IsClick_DeleteTurret(clickPos));
}

void Game::OnBoardRelease() {
    Compound_Item* src = curCompoundItemObj.Get();
    engine::GameObject* lifted = clickTurretObj.Get();
    if (src) {
        SetHighlight(*this, endCompoundItemID, false);
        // Without a turret the slot was set up again while it was lifted (a mode switch): nothing to
        // put back.
        if (lifted && OnBoardDrop(*src, *lifted)) return; // the delete question waits for its answer
    } else if (boardPress_ && !engine::EventSystem::PointerOverUI()) {
        OnBoardTap();
    }
    // Skipped only while the delete question is open; every other ending drops the pick here.
    OnClearPick();
}

bool Game::OnBoardDrop(Compound_Item& src, engine::GameObject& lifted) {
    clickPos = GetClick_PlanePos();
    endCompoundItemID = GetClick_CompoundItemID(clickPos);
    DropSituation s;
    Compound_Item* target = nullptr;
    // Releasing over the source slot counts as having no target, so the turret goes home unless
    // that point is in the delete square.
    if (endCompoundItemID != -1 && endCompoundItemID != curCompoundItemID) {
        target = GetCompoundItem(endCompoundItemID);
        endCompoundItemObj = engine::Weak<Compound_Item>(target);
        endCompoundLevel = target ? target->level : 0;
        s.hasTarget = true;
        // A slot id with no slot behind it takes nothing, as a busy slot.
        s.targetState = target ? target->itemState : CompoundState::Click;
        s.targetLevel = endCompoundLevel;
    } else {
        s.onDeleteArea = IsClick_DeleteTurret(clickPos);
    }
    s.fromLevel = curCompoundLevel;
    s.festival = UserData::IsFestivalMode();
    s.highestLevel = s.festival ? UserData::GetTurretCompoundLevel_2() : UserData::GetTurretCompoundLevel();
    s.maxLevel = UI_Config::compoundLevelConfig.maxLevel;
    // The silent test is used because the condition matters for only some drops; the prompt
    // follows in OnDropOutcome if the answer is Refuse.
    s.conditionHolds = IsCanCompound_2();
    return OnDropOutcome(DecideDrop(s), src, target, lifted);
}

// Returns true only when the delete question opened and the pick must be kept. The target is not
// null for Move, Swap and the merges: OnBoardDrop reports an id without a slot as Click, which
// DecideDrop turns into PutBack.
bool Game::OnDropOutcome(DropOutcome outcome, Compound_Item& src, Compound_Item* target, engine::GameObject& lifted) {
    switch (outcome) {
    case DropOutcome::AskDelete:
        SetDeleteHot(*this, true);
        if (UIManager::OpenUI(UIID::UI_PromptDelete, UIID::UI_None)) return true;
        // No question can be asked: keep the turret.
        src.OnRestore();
        break;
    case DropOutcome::PutBack: src.OnRestore(); break;
    case DropOutcome::Refuse:
        ShowCompoundPrompt();
        src.OnRestore();
        break;
    case DropOutcome::Move:
        // The source forgets the turret before the target takes it. Its level is 0 from then on,
        // so the level noted at the press is passed on.
        src.OnEmptyTurret();
        target->OnChangeTurret(&lifted, curCompoundLevel);
        break;
    case DropOutcome::Swap: {
        engine::GameObject* other = target->GetClickTurret();
        // Both levels were noted beforehand, because the first call overwrites src's level.
        // Dropping a 3 on a 5 leaves the 5 at the source and the 3 at the target.
        src.OnChangeTurret(other, endCompoundLevel);
        target->OnChangeTurret(&lifted, curCompoundLevel);
        break;
    }
    case DropOutcome::Merge:
    case DropOutcome::MergeRaise:
        OnMerge(*target, src, &lifted, outcome == DropOutcome::MergeRaise);
        break;
    }
    return false;
}

void Game::OnBoardTap() {
    clickPos = GetClick_PlanePos();
    endCompoundItemID = GetClick_CompoundItemID(clickPos);
    if (Compound_Item* slot = GetCompoundItem(endCompoundItemID)) {
        endCompoundItemObj = engine::Weak<Compound_Item>(slot);
        if (slot->itemState == CompoundState::Gift)
            if (engine::GameObject* box = slot->boxObj.Get())
                if (auto* gift = box->GetComponent<GameBox_Anim>()) gift->OnClick_OpenGift_Btn();
    }
    // The ray for the UFO is cast whether or not a slot was tapped, since it flies above the board
    // and may cover one.
    if (engine::CameraView* cam = engine::CameraView::main()) {
        ray = cam->camera().ScreenPointToRay(engine::Input::pointerPosition(), GetPointerScreenSize());
        engine::RaycastHit h;
        if (engine::Physics::Raycast(ray, engine::Physics::Infinity, engine::Layers::GetMask({"UFO"}), h) && h.object)
            OnCatchUFO(h.object);
    }
}

// The moving turret's slot is emptied first, so that only the animation holds it. The burst waits
// on its own, while a raise takes effect at once, before the merged turret appears.
void Game::OnMerge(Compound_Item& target, Compound_Item& from, engine::GameObject* turret, bool raise) {
    const int L = target.level;
    GameSound::Play(SoundId::Merge);
    from.OnEmptyTurret();
    target.OnCompoundAnim(turret);
    OnCompoundBurst(target);
    if (raise) OnMergeRaise(L);
}

void Game::OnMergeRaise(int _level) {
    if (UserData::IsFestivalMode())
        UserData::SetTurretCompoundLevel_2();
    else
        UserData::SetTurretCompoundLevel();
    // The award is for the level just reached: merging two turrets of level 7 opens it for 8.
    Open_UnlockAward(_level + 1);
    OnInit_GameSpeed();
}

void Game::OnCompoundBurst(Compound_Item& target) {
    if (!m_CompoundEffect) return;
    StartSequence(ICompoundBurst(engine::Weak<Compound_Item>(&target)));
}

// The slot is held weakly and checked after the wait, as it may be gone by then. The burst removes
// itself, so no handle to it is kept.
engine::Sequence Game::ICompoundBurst(engine::Weak<Compound_Item> target) {
    co_await engine::Wait(kBurstDelay);
    Compound_Item* slot = target.Get();
    if (!slot || !m_CompoundEffect) co_return;
    GameTra* tra = GameTra::instance;
    engine::GameObject& fx = scene().Instantiate(*m_CompoundEffect, tra ? tra->m_Effect_Tra : nullptr);
    fx.transform().SetPosition(slot->transform().position());
}

// compoundType picks the player value and compoundTypeInfo is the least it must be: type 1 with 10
// fails at a recent level of 9 and passes at 10. Types outside 1 to 6 set no condition.
bool Game::IsCanCompound_2() const {
    int value = 0;
    switch (compoundType) {
    case 1: value = UserData::GetRecentLevel(); break;
    case 2: value = UserData::GetTurretAttackLevel(); break;
    case 3: value = UserData::GetTurretPriceLevel(); break;
    case 4: value = UserData::GetAttackCritRateLevel(); break;
    case 5: value = UserData::GetAttackCritVarLevel(); break;
    case 6: value = UserData::GetAwardLevel(); break;
    default: return true;
    }
    return value >= compoundTypeInfo;
}

bool Game::IsCanCompound() {
    if (IsCanCompound_2()) return true;
    ShowCompoundPrompt();
    return false;
}

void Game::ShowCompoundPrompt() {
    // The type selects the text and the threshold fills its %n: type 2 with 5 shows
    // txt_compound_prompt_2 with 5 in place of %n.
    std::string text = UI_Config::Replace(UI_Config::GetTxt("txt_compound_prompt_" + std::to_string(compoundType)),
                                          "%n", std::to_string(compoundTypeInfo));
    UI_Prompt::Show(text);
}

void Game::OnPromptDelete_OK() {
    // The source slot still holds its handle to the lifted turret, so emptying it this way
    // destroys the turret, whereas OnEmptyTurret would let it go.
    if (Compound_Item* src = curCompoundItemObj.Get()) src->IsCreateTurret(0);
    OnClearPick();
}

void Game::OnPromptDelete_NO() {
    if (Compound_Item* src = curCompoundItemObj.Get()) src->OnRestore();
    OnClearPick();
}

} // namespace game
