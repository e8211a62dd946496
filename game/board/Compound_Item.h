// One merge-board slot: creates, takes over, merges and removes the turret standing in it and saves
// its level per mode.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/board/CompoundState.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class Compound_Item : public engine::Behaviour {
public:
    int itemId = 0;   ///< slot id: index under the turret anchor
    int level = 0;    ///< turret level; 0 empty or gift box
    int turretID = 0; ///< turret record of the level, set when the slot creates a turret
    CompoundState itemState = CompoundState::NoHas;
    engine::Weak<engine::GameObject> turretObj; ///< the turret standing here, or none
    engine::Weak<engine::GameObject> boxObj;    ///< the gift box, or none
    bool isAttack = false;     ///< attack slot (scene value, never changed)
    float attackScale = 1;     ///< turret scale at rest in an attack slot
    float compoundScale = 0.7f; ///< turret scale at rest in a reserve slot

    /// Slot id, highlight, leftover box removed, then the saved turret of the current mode.
    void Init(int _itemId);
    /// level = _level (saved); a turret of that level is made, or the slot is emptied for 0.
    void IsCreateTurret(int _level);
    /// State Click; standing beams end. The slot keeps the turret until OnEmptyTurret or a new one.
    engine::GameObject* GetClickTurret();
    /// Puts a lifted turret back.
    void OnRestore();
    /// Takes over a turret that stood elsewhere (not re-initialised); it settles 0.1 s later.
    void OnChangeTurret(engine::GameObject* _obj, int _level);
    /// Forgets the turret without destroying it, then IsCreateTurret(0).
    void OnEmptyTurret();
    /// Merges _obj (same level, already out of its slot) into this slot: 0.2 s, then level + 1. The
    /// caller has made sure the level may merge (IsMergeableLevel).
    void OnCompoundAnim(engine::GameObject* _obj);
    /// Shows / hides the merge hint of the slot (both hint objects).
    void OnPromptEffect_True();
    void OnPromptEffect_False();
    /// Puts a gift box into the slot (type 4 the big box, 1/2/3/5 a box of turret levels).
    void OnCreateGift(const std::string& _levelIds, int type);

    /// The Turret standing here, or nullptr.
    engine::GameObject* GetTurretObj() const { return turretObj.Get(); }

private:
    void OnCreateTurret();
    void Settle();
    void SaveLevel();
    int ReadSavedLevel() const;
    void DestroyTurret();
    engine::Sequence IOnChangeTurret(engine::Weak<engine::GameObject> obj);
    engine::Sequence IOnCompoundAnim(engine::Weak<engine::GameObject> other);

    engine::GameObject* m_PromptEffect_Obj_1 = nullptr;
    engine::GameObject* m_PromptEffect_Obj_2 = nullptr;
    float compoundAnimScale = 0.6f;
};

} // namespace game
