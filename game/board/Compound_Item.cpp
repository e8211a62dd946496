/*
 * Keeps a slot's state, level, saved level and turret object in step. Creating, emptying and
 * finishing a merge all pass through IsCreateTurret, which saves the level and then either builds
 * a turret and lets Settle set it to fight or rest, or leaves the slot empty. Turrets are held by
 * weak handles, so an object can vanish during a timed move and is looked up again after each
 * wait. A turret that moves to another slot must be forgotten here before the slot is emptied, or
 * it would be destroyed.
 */
#include "game/board/Compound_Item.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/Turret.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameBox_Anim.h"

#include <exception>

namespace game {

// Each mode has its own saved level per slot; this test must match the one in ReadSavedLevel, or a
// level would be read from the other mode's entry.
void Compound_Item::SaveLevel() {
    if (UserData::IsFestivalMode())
        UserData::SetTurretCompound_Item_2(itemId, level);
    else
        UserData::SetTurretCompound_Item(itemId, level);
}

int Compound_Item::ReadSavedLevel() const {
    return UserData::IsFestivalMode() ? UserData::GetTurretCompound_Item_2(itemId) : UserData::GetTurretCompound_Item(itemId);
}

void Compound_Item::Init(int _itemId) {
    itemId = _itemId;
    // The hint objects are children 0 and 1 of the slot's first child. If either is missing the
    // slot still works, because each later use tests the pointers.
    engine::GameObject* prompt = gameObject().GetChild(0);
    m_PromptEffect_Obj_1 = prompt ? prompt->GetChild(0) : nullptr;
    m_PromptEffect_Obj_2 = prompt ? prompt->GetChild(1) : nullptr;
    if (!m_PromptEffect_Obj_1 || !m_PromptEffect_Obj_2)
        engine::Log::Error("board slot ", _itemId, " (\"", gameObject().name(),
                           "\") lacks the two highlight objects under its first child");
    if (m_PromptEffect_Obj_1) m_PromptEffect_Obj_1->SetActive(false);
    if (m_PromptEffect_Obj_2) m_PromptEffect_Obj_2->SetActive(false);
    int saved = ReadSavedLevel();
    // IsCreateTurret replaces only the turret, so a gift box left from an earlier setup has to be
    // removed here.
    if (engine::GameObject* box = boxObj.Get()) scene().Destroy(box);
    boxObj.Reset();
    IsCreateTurret(saved);
}

// The handle is cleared before the turret is ended, so the slot no longer names it while
// OnDestroyTurret runs. An object without a Turret component is destroyed directly.
void Compound_Item::DestroyTurret() {
    engine::GameObject* obj = turretObj.Get();
    turretObj.Reset();
    if (!obj) return;
    if (auto* t = obj->GetComponent<Turret>())
        t->OnDestroyTurret();
    else
        scene().Destroy(obj);
}

// The previous turret goes in both branches, so calling this on an occupied slot replaces what
// stands there. Zero and negative levels empty the slot.
void Compound_Item::IsCreateTurret(int _level) {
    level = _level;
    SaveLevel();
    if (_level > 0) {
        DestroyTurret();
        OnCreateTurret();
        return;
    }
    DestroyTurret();
    itemState = CompoundState::NoHas;
    if (!isAttack && Game::instance) Game::instance->Remove_HasTurretItemList(this);
}

void Compound_Item::OnCreateTurret() {
    itemState = CompoundState::Has;
    SaveLevel();
    // The level leads to a chain record, that to a turret record, and that to a prefab. A break at
    // any step is logged and leaves tpl null, which the check below handles once for all of them.
    const CompoundLevelData* cl = UI_Config::GetCompoundLevelData(level);
    const TurretData* td = cl ? UI_Config::GetTurretData(cl->turretId) : nullptr;
    const engine::Template* tpl = nullptr;
    if (!cl) {
        engine::Log::Error(StaticData::CompoundLevelUrl, ": no record for turret level ", level, " (slot ", itemId, ")");
    } else if (!td) {
        engine::Log::Error(StaticData::CompoundLevelUrl, ": level ", level, " field turretId names turret ",
                           cl->turretId, ", which ", StaticData::TurretUrl, " does not have");
    } else {
        // LoadObj returns a reference, so a failed load can only show itself as an exception;
        // catching it here keeps one bad prefab from stopping the setup of the board.
        try {
            tpl = &UI_Config::LoadObj(td->prefab);
        } catch (const std::exception& e) {
            engine::Log::Error(StaticData::TurretUrl, ": turret ", td->id, " field prefab: ", e.what());
        }
    }
    if (!tpl) {
        // Nothing can stand here; the slot shows empty but keeps the saved level for a fixed table.
        itemState = CompoundState::NoHas;
        // The slot may still be registered from the turret it held before, since the creating
        // branch of IsCreateTurret does not unregister it.
        if (!isAttack && Game::instance) Game::instance->Remove_HasTurretItemList(this);
        return;
    }
    turretID = td->id;
    engine::GameObject& obj = scene().Instantiate(*tpl, &gameObject());
    obj.transform().SetLocalPosition(glm::vec3(0.0f));
    turretObj = engine::Weak<engine::GameObject>(&obj);
    // Init comes before Settle, so the turret knows its record and level when OnAttack_Start is
    // called.
    if (auto* t = obj.GetComponent<Turret>()) t->Init(*td, level);
    obj.SetActive(true);
    Settle();
}

// Brings a turret to rest by kind of slot: full attack scale and firing in an attack slot;
// smaller, not firing and registered with Game in a reserve slot.
void Compound_Item::Settle() {
    engine::GameObject* obj = turretObj.Get();
    if (!obj) return;
    Turret* t = obj->GetComponent<Turret>();
    if (isAttack) {
        obj->transform().SetLocalScale(glm::vec3(attackScale));
        if (t) t->OnAttack_Start();
    } else {
        obj->transform().SetLocalScale(glm::vec3(compoundScale));
        if (t) t->OnAttack_End();
        if (Game::instance) Game::instance->Add_HasTurretItemList(this);
    }
}

// The state turns to Click even if no turret stands here, so a caller that may meet an empty slot
// tests GetTurretObj first, as OnBoardPress does.
engine::GameObject* Compound_Item::GetClickTurret() {
    itemState = CompoundState::Click;
    engine::GameObject* obj = turretObj.Get();
    if (obj)
        if (auto* t = obj->GetComponent<Turret>()) t->OnDestroyProjectile();
    return obj;
}

void Compound_Item::OnRestore() {
    itemState = CompoundState::Has;
    OnPromptEffect_False();
    engine::GameObject* obj = turretObj.Get();
    if (!obj) return;
    // The turret keeps its world position while changing parent, so the tween to local zero glides
    // it home from where it was released.
    obj->transform().SetParent(&transform(), true);
    engine::Tween::LocalMove(obj->transform(), glm::vec3(0.0f), 0.1f);
    Settle();
}

void Compound_Item::OnChangeTurret(engine::GameObject* _obj, int _level) {
    itemState = CompoundState::Has;
    level = _level;
    SaveLevel();
    OnPromptEffect_False();
    // The old handle is overwritten without destroying its turret: in a swap that turret now
    // belongs to the other slot.
    turretObj = engine::Weak<engine::GameObject>(_obj);
    if (!_obj) return;
    _obj->transform().SetParent(&transform(), true);
    engine::Tween::LocalMove(_obj->transform(), glm::vec3(0.0f), 0.1f);
    StartSequence(IOnChangeTurret(turretObj));
}

// Settling waits for the 0.1 s glide to end. If the player lifts the turret again after 0.05 s the
// state is Click, and it is not set firing in the player's hand.
engine::Sequence Compound_Item::IOnChangeTurret(engine::Weak<engine::GameObject> obj) {
    co_await engine::Wait(0.1f);
    // Settle only the turret that was handed over, if it still stands here.
    if (obj.Get() && turretObj == obj && itemState == CompoundState::Has) Settle();
}

void Compound_Item::OnEmptyTurret() {
    // With the handle already empty, DestroyTurret inside IsCreateTurret finds nothing, and the
    // turret lives on for its new owner.
    turretObj.Reset();
    IsCreateTurret(0);
}

void Compound_Item::OnCompoundAnim(engine::GameObject* _obj) {
    StartSequence(IOnCompoundAnim(engine::Weak<engine::GameObject>(_obj)));
}

engine::Sequence Compound_Item::IOnCompoundAnim(engine::Weak<engine::GameObject> other) {
    // ComAnim makes the slot busy: DecideDrop answers PutBack for it and automatic mode passes
    // over it until the new turret stands.
    itemState = CompoundState::ComAnim;
    if (engine::GameObject* o = other.Get()) {
        o->transform().SetParent(&transform(), true);
        // The two turrets first part to -0.5 and 0.5 along x, then shrink and meet at the centre,
        // each half taking 0.1 s.
        engine::Tween::LocalMove(o->transform(), {-0.5f, 0.0f, 0.0f}, 0.1f);
    }
    if (engine::GameObject* mine = turretObj.Get()) engine::Tween::LocalMove(mine->transform(), {0.5f, 0.0f, 0.0f}, 0.1f);
    co_await engine::Wait(0.1f);
    for (engine::GameObject* o : {other.Get(), turretObj.Get()}) {
        if (!o) continue;
        o->transform().SetLocalScale(glm::vec3(compoundAnimScale));
        engine::Tween::LocalMove(o->transform(), glm::vec3(0.0f), 0.1f);
    }
    co_await engine::Wait(0.1f);
    for (engine::GameObject* o : {other.Get(), turretObj.Get()}) {
        if (!o) continue;
        if (auto* t = o->GetComponent<Turret>())
            t->OnDestroyTurret();
        else
            scene().Destroy(o);
    }
    // Cleared so that IsCreateTurret does not end the same turret a second time. The level has not
    // changed during the animation, so two turrets of level 3 leave one of level 4.
    turretObj.Reset();
    IsCreateTurret(level + 1);
}

void Compound_Item::OnPromptEffect_True() {
    // The first object's active flag stands for both. Dragging calls this on every frame, and the
    // early return makes the repeats cost nothing.
    if (!m_PromptEffect_Obj_1 || m_PromptEffect_Obj_1->activeSelf()) return;
    m_PromptEffect_Obj_1->SetActive(true);
    if (m_PromptEffect_Obj_2) m_PromptEffect_Obj_2->SetActive(true);
}

void Compound_Item::OnPromptEffect_False() {
    if (!m_PromptEffect_Obj_1 || !m_PromptEffect_Obj_1->activeSelf()) return;
    m_PromptEffect_Obj_1->SetActive(false);
    if (m_PromptEffect_Obj_2) m_PromptEffect_Obj_2->SetActive(false);
}

void Compound_Item::OnCreateGift(const std::string& _levelIds, int type) {
    itemState = CompoundState::Gift;
    DestroyTurret();
    level = 0;
    Game* game = Game::instance;
    const engine::Template* tpl = nullptr;
    // Type 4 takes m_GiftBox_1 and hands the box a 1; types 1, 2, 3 and 5 take m_GiftBox_0 and
    // hand it a 0.
    if (game && type >= 1 && type <= 5) tpl = type == 4 ? game->m_GiftBox_1 : game->m_GiftBox_0;
    if (tpl) {
        if (engine::GameObject* old = boxObj.Get()) scene().Destroy(old);
        // The box hangs under m_Other_Tra and not under the slot, so it has to be given the slot's
        // world position.
        engine::GameObject& box = scene().Instantiate(*tpl, GameTra::instance ? GameTra::instance->m_Other_Tra : nullptr);
        boxObj = engine::Weak<engine::GameObject>(&box);
        if (auto* gift = box.GetComponent<GameBox_Anim>())
            gift->Init(itemId, _levelIds, transform().position(), type == 4 ? 1 : 0);
        else
            box.transform().SetPosition(transform().position());
    }
    if (game) game->Add_HasTurretItemList(this);
}

} // namespace game
