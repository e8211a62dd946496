#include "content/PanelOpeners.h"

#include "engine/core/GameObject.h"
#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "game/data/UI_Config.h"
#include "game/battle/Game.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UserData.h"
#include "game/rewards/UI_FreeUpgradeTurret.h"
#include "game/rewards/UI_PromptFreeBuy.h"
#include "game/screens/UI_Bottom.h"
#include "game/rewards/UI_AchievePrompt.h"
#include "game/rewards/UI_BigGift.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_Prompt.h"
#include "game/screens/UI_Result.h"
#include "game/screens/UI_Top.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace content {
namespace {

using game::UIID;
using game::UIManager;

game::Game* G() { return game::Game::instance; }

// The player was away for three hours and came back.
void AwayThreeHours() {
    const engine::DateTime then = engine::Clock::Current().Now().AddSeconds(-3 * 3600);
    engine::SettingsStore::Current().SetString("time_" + game::UI_Main::OffLineKey(), game::UI_Config::FormatTimeStamp(then));
    if (auto* m = game::UI_Main::instance) m->Open_OffLineUI();
}

} // namespace

const std::vector<PanelOpener>& PanelOpeners::All() {
    static const std::vector<PanelOpener> table = {
        // The add-jewel advert has paid.
        {UIID::UI_OffLine, AwayThreeHours},
        {UIID::UI_Gain, [] { if (auto* t = game::UI_Top::instance) t->OnAddJewel(); }},
        {UIID::UI_Prompt, [] { game::UI_Prompt::Show(1); }},
        // The device lost its connection (the panel closes itself while there is one).
        {UIID::UI_Network, [] {
             engine::Platform::SetInternetReachable(false);
             UIManager::OpenUI(UIID::UI_Network, UIID::UI_None);
         }},
        // The merge that reached the next turret level.
        {UIID::UI_UnLockAward, [] { if (G()) G()->Open_UnlockAward(std::max(2, game::UserData::GetTurretCompoundLevel() + 1)); }},
        {UIID::UI_Result, [] { game::UI_Result::Show(0); }},
        {UIID::UI_PromptDelete, [] { UIManager::OpenUI(UIID::UI_PromptDelete, UIID::UI_None); }},
        {UIID::UI_Upgrade, [] { if (auto* b = game::UI_Bottom::instance) b->OnClick_Upgrade_Btn(); }},
        {UIID::UI_TurretShop, [] { if (auto* b = game::UI_Bottom::instance) b->OnClick_TurretShop_Btn(); }},
        {UIID::UI_Shop, [] { if (auto* b = game::UI_Bottom::instance) b->OnClick_Shop_Btn(); }},
        {UIID::UI_AddTime, [] { if (auto* m = game::UI_Main::instance) m->OnClick_Open_SpeedUp_Btn(); }},
        // A gold payment fell short while an advert was ready.
        {UIID::UI_PromptFreeBuy, [] {
             if (auto* p = dynamic_cast<game::UI_PromptFreeBuy*>(UIManager::OpenUI(UIID::UI_PromptFreeBuy, UIID::UI_None)))
                 p->Init(0);
         }},
        // The counter passed its threshold on a buy of the current buy level.
        {UIID::UI_FreeUpgradeTurret, [] {
             if (!G()) return;
             game::Compound_Item* slot = G()->GetFirstFreeItem();
             if (auto* p = dynamic_cast<game::UI_FreeUpgradeTurret*>(UIManager::OpenUI(UIID::UI_FreeUpgradeTurret, UIID::UI_None)))
                 p->Init(std::max(1, G()->curBuyLevel), slot);
         }},
        // The big gift box on the board was opened.
        {UIID::UI_BigGift, [] {
             if (auto* b = dynamic_cast<game::UI_BigGift*>(UIManager::OpenUI(UIID::UI_BigGift, UIID::UI_None))) b->Init(1);
         }},
        // The win gift box was opened.
        {UIID::UI_SuccessGift, [] { UIManager::OpenUI(UIID::UI_SuccessGift, UIID::UI_None); }},
        // The chest button, with a few prizes in the empty places.
        {UIID::UI_AwardBox, [] {
             const char* samples[][2] = {{"0", "1500"}, {"1", "10"}, {"9", "120"}, {"4", "120"}, {"2", "60"}};
             int k = 0;
             for (int i = 0; i < 9 && k < 5; ++i)
                 if (game::UserData::GetAwardBoxSlot(i).IsEmpty()) {
                     game::UserData::SetAwardBox(i, samples[k][0], samples[k][1]);
                     ++k;
                 }
             if (auto* m = game::UI_Main::instance) m->OnClick_AwardBox_Btn();
         }},
        // A big gift box opened on an occasion for the rating prompt.
        {UIID::UI_Rate, [] { UIManager::OpenUI(UIID::UI_Rate, UIID::UI_None); }},
        {UIID::UI_SignIn, [] { if (auto* t = game::UI_Top::instance) t->OnClick_SignIn_Btn(); }},
        {UIID::UI_OnlineAward, [] { if (auto* m = game::UI_Main::instance) m->OnClick_OnlineAward_Btn(); }},
        {UIID::UI_Tunetable, [] { if (auto* m = game::UI_Main::instance) m->OnClick_Tunetable_Btn(); }},
        // Enemies defeated today reached the first target of that task.
        {UIID::UI_AchievePrompt, [] {
             for (const game::AchieveData* rec : game::UI_Config::taskList) {
                 if (!rec || rec->type != "vanishEnemy") continue;
                 const std::vector<std::string> targets = game::GameTools::Split(rec->target);
                 int first = 0;
                 if (targets.empty() || !game::GameTools::TryParseInt(targets[0], first)) return;
                 const int need = first - game::UserData::GetAchiveProgress(rec->id);
                 if (need > 0) game::UI_Config::SubMit(rec->type, need);
                 // Announced before (a kept save): show the same notice again.
                 auto* n = game::UI_AchievePrompt::instance;
                 if (n && !n->gameObject().activeSelf() && UIManager::OpenUI(UIID::UI_AchievePrompt, UIID::UI_None))
                     n->Init(*rec, 0, game::UserData::GetAchiveProgress(rec->id), first);
                 return;
             }
         }},
        {UIID::UI_Achieve, [] { if (auto* b = game::UI_Bottom::instance) b->OnClick_Achieve_Btn(); }},
        {UIID::UI_PromptFestival, [] { UIManager::OpenUI(UIID::UI_PromptFestival, UIID::UI_None); }},
        {UIID::UI_SwitchMode, [] { if (auto* m = game::UI_Main::instance) m->OnGoFestival(); }},
        // In the festival mode, its tab.
        {UIID::UI_FestivalTask, [] {
             if (G()) G()->OnGameMode(game::StaticData::festivalID);
             if (auto* b = game::UI_Bottom::instance) b->OnClick_FestivalTask_Btn();
         }},
    };
    return table;
}

const PanelOpener* PanelOpeners::Find(const std::string& name) {
    for (const PanelOpener& o : All())
        if (name == game::UIIDName(o.id)) return &o;
    return nullptr;
}

void PanelOpeners::OpenAlone(const PanelOpener& o) {
    for (int i = 0; i < static_cast<int>(UIID::UI_None); ++i) {
        const auto id = static_cast<UIID>(i);
        engine::GameObject* obj = UIManager::GetUi(id);
        if (game::IsCoveringId(id) && obj && obj->activeInHierarchy()) UIManager::CloseUI(obj);
    }
    o.open();
}

std::string PanelOpeners::Names() {
    std::string out;
    for (const PanelOpener& o : All()) {
        if (!out.empty()) out += ", ";
        out += game::UIIDName(o.id);
    }
    return out;
}

} // namespace content
