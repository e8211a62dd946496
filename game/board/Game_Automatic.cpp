// Automatic mode: while its seconds last, the earliest pair of equal reserve turrets merges once per
// interval.
#include "engine/core/Time.h"
#include "game/battle/Game.h"
#include "game/board/Compound_Item.h"
#include "game/board/DropOutcome.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/ui/UIManager.h"

namespace game {

void Game::OnUpdate_IsAutomaticMode() {
    UIID cur = UIManager::CurUIID();
    // The countdown stands still while either of these screens is in front.
    if (cur == UIID::UI_Loading || cur == UIID::UI_UnLockAward) return;
    // isAutomaticMode is set for the length of one merge search, so a search cannot start inside
    // another.
    if (!isMain || isAutomaticMode) return;
    if (UserData::GetAutomaticMode() > 0) {
        isCanAutomaticMode = true;
        // Engine time, not battle time: double speed does not merge twice as fast.
        if (automaticModeTime > 0)
            automaticModeTime -= engine::Time::deltaTime();
        else
            OnAutomaticMode();
    } else {
        isCanAutomaticMode = false;
    }
}

void Game::OnAutomaticMode() {
    isAutomaticMode = true;
    const bool festival = UserData::IsFestivalMode();
    const bool normal = mode == 1;
    const int maxLevel = UI_Config::compoundLevelConfig.maxLevel;
    // Writing i + 1 < size() keeps an empty list out of the loop; size() - 1 would wrap round,
    // being unsigned.
    for (size_t i = 0; i + 1 < m_HasTurretItem_List.size(); ++i) {
        Compound_Item* s = m_HasTurretItem_List[i].Get();
        if (!s || s->itemState != CompoundState::Has) continue;
        const int L = s->level;
        // Festival mode accepts a level below the chain's top; otherwise mode must be 1 and the
        // level no higher than the highest reached. The merge condition is tested silently in
        // both, so no prompt appears.
        bool qualifies = IsMergeableLevel(L, maxLevel) && IsCanCompound_2() &&
                         (festival || (normal && L <= UserData::GetTurretCompoundLevel()));
        if (!qualifies) continue;
        AutMode_StartObj = engine::Weak<Compound_Item>(s);
        for (size_t j = i + 1; j < m_HasTurretItem_List.size(); ++j) {
            Compound_Item* p = m_HasTurretItem_List[j].Get();
            // With levels 3, 5, 3, 5 the first and third slots merge, and the 5s wait for the next
            // interval. The search returns at once because the merge unregisters a slot from this
            // very list.
            if (p && p->level == L && p->itemState == CompoundState::Has) {
                isHasAutModeObj = true;
                AutMode_EndObj = engine::Weak<Compound_Item>(p);
                OnEndAutomaticMode();
                return;
            }
        }
    }
    // Reached without a pair too, so that the flags are cleared and the interval starts again
    // instead of searching on every frame.
    OnEndAutomaticMode();
}

void Game::OnEndAutomaticMode() {
    Compound_Item* start = AutMode_StartObj.Get();
    Compound_Item* end = AutMode_EndObj.Get();
    if (isHasAutModeObj && start && end) {
        // The turret must be fetched before OnMerge, which makes its slot forget it. The earlier
        // slot is the target and receives the merged turret.
        engine::GameObject* obj = end->GetClickTurret();
        AutMode_Obj = engine::Weak<engine::GameObject>(obj);
        const int L = start->level;
        const int highest = UserData::IsFestivalMode() ? UserData::GetTurretCompoundLevel_2()
                                                           : UserData::GetTurretCompoundLevel();
        // Merging two turrets of the highest reached level raises that level, just as MergeRaise
        // does for a drop by hand.
        OnMerge(*start, *end, obj, L == highest);
    }
    AutMode_StartObj.Reset();
    AutMode_EndObj.Reset();
    AutMode_Obj.Reset();
    isAutomaticMode = false;
    isHasAutModeObj = false;
    automaticModeTime = static_cast<float>(StaticData::autoModeInterval);
}

} // namespace game
