// The unlock of a new highest turret level: half a second after the merge the unlock panel opens.
#include "game/battle/Game.h"
#include "game/board/UI_UnlockAward.h"
#include "game/ui/UIManager.h"

namespace game {

void Game::Open_UnlockAward(int _level) { StartSequence(IOpen_UnlockAward(_level)); }

engine::Sequence Game::IOpen_UnlockAward(int _level) {
    co_await engine::Wait(0.5f);
    if (auto* panel = dynamic_cast<UI_UnlockAward*>(UIManager::OpenUI(UIID::UI_UnLockAward, UIID::UI_None)))
        panel->Init(_level);
}

} // namespace game
