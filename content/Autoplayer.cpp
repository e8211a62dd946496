/*
 * Plays the game by itself through simulated pointer input and records how it went. Each frame
 * notes the start or end of a battle and the change in gold, then watches an advert, feeds one
 * queued pointer step, waits out a pause or picks a new action. Picking runs through handlers in a
 * fixed order, and the first to return true ends the turn; their taps and drags go into a step
 * queue that later frames play out. Actions that left the board and panel unchanged are held back
 * for a few seconds of game time, and the totals gather in a summary that is printed as text.
 */
#include "content/Autoplayer.h"

#include "content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/Game.h"
#include "game/board/Compound_Item.h"
#include "game/board/UI_PromptDelete.h"
#include "game/board/UI_UnlockAward.h"
#include "game/data/GameTools.h"
#include "game/battle/GameTra.h"
#include "game/rewards/UFO_Anim.h"
#include "game/rewards/UI_AwardBox.h"
#include "game/rewards/UI_BigGift.h"
#include "game/rewards/UI_SuccessGift.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "engine/services/AdvertPanel.h"
#include "engine/services/AdvertPresenter.h"
#include "engine/ui/Text.h"
#include "game/rewards/UI_AddTime.h"
#include "game/rewards/UI_FreeUpgradeTurret.h"
#include "game/rewards/UI_Gain.h"
#include "game/rewards/UI_OffLine.h"
#include "game/rewards/UI_PromptFreeBuy.h"
#include "game/rewards/UI_TurretShop.h"
#include "game/rewards/UI_TurretShop_Item.h"
#include "game/rewards/UI_Upgrade.h"
#include "game/rewards/UI_Upgrade_Item.h"
#include "game/services/GameAdvert.h"
#include "game/rewards/UI_Achieve.h"
#include "game/rewards/UI_Achieve_Item.h"
#include "game/rewards/UI_FestivalTask.h"
#include "game/rewards/UI_FestivalTask_Item.h"
#include "game/rewards/UI_OnlineAward.h"
#include "game/rewards/UI_OnlineAward_Item.h"
#include "game/rewards/UI_SignIn.h"
#include "game/rewards/UI_Tunetable.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_Result.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

namespace content {

namespace {

using game::CompoundState;

// A copy of one slot at the moment of reading. The id is the slot's index in the game's position
// list and goes into action names such as "merge 3>7"; the screen position is fit for input only
// while onScreen is true.
struct SlotView {
    int id = 0;
    int level = 0;
    CompoundState state = CompoundState::NoHas;
    bool attack = false;
    glm::vec2 screen{0.0f};
    bool onScreen = false;
};

// Gives an empty list when there is no battle or no main camera. Slots that cannot be found are
// left out, so an entry's place in the list may differ from its id.
std::vector<SlotView> ReadBoard() {
    std::vector<SlotView> out;
    game::Game* g = game::Game::instance;
    engine::CameraView* cam = engine::CameraView::main();
    if (!g || !cam) return out;
    const glm::vec2 screen = game::Game::GetPointerScreenSize();
    const engine::Camera camera = cam->camera();
    for (int i = 0; i < static_cast<int>(g->turretPosList.size()); ++i) {
        game::Compound_Item* slot = g->GetCompoundItem(i);
        if (!slot) continue;
        SlotView v;
        v.id = i;
        v.level = slot->level;
        v.state = slot->itemState;
        v.attack = slot->isAttack;
        // The board plane is y = 0: aim at the slot's centre on it, where the pick square is.
        glm::vec3 p = g->turretPosList[static_cast<size_t>(i)];
        glm::vec3 s = camera.WorldToScreen({p.x, 0.0f, p.z}, screen);
        v.screen = {s.x, s.y};
        // The depth test comes first because a point behind the camera can still project to
        // coordinates inside the picture.
        v.onScreen = s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= screen.x && s.y <= screen.y;
        out.push_back(v);
    }
    return out;
}

// Accepts null, so callers can pass a panel lookup or an optional child straight in. An active
// object under an inactive parent counts as hidden.
bool Shown(const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); }

// A button the pointer can press now: shown, interactable, on a canvas.
bool Pressable(engine::GameObject* obj) {
    if (!Shown(obj)) return false;
    auto* button = obj->GetComponent<engine::Button>();
    // An object without a Button component passes this test; only a button that is disabled or not
    // interactable is refused.
    if (button && (!button->enabled() || !button->interactable())) return false;
    auto* rt = obj->GetComponent<engine::RectTransform>();
    return rt && rt->canvas();
}

// Call it only after Pressable has said yes: it uses the RectTransform and its canvas unchecked.
// The bounds are in canvas units and pointer input is in screen units, hence the conversion.
glm::vec2 ButtonCentre(engine::GameObject* obj) {
    auto* rt = obj->GetComponent<engine::RectTransform>();
    return rt->canvas()->CanvasToScreen(rt->canvasBounds().center());
}

// Xor then multiply, slot by slot, so the order counts and moving a turret between two slots
// changes the key. Gold is not mixed in, which means a purchase that touches no slot looks like no
// change.
uint64_t BoardKey(const std::vector<SlotView>& board) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const SlotView& s : board) {
        mix(static_cast<uint64_t>(s.level));
        mix(static_cast<uint64_t>(s.state));
    }
    // With the current panel in the key, an action that merely opened or closed a panel still
    // counts as having had an effect.
    mix(static_cast<uint64_t>(game::UIManager::CurUIID()));
    return h;
}

// Names of the buttons that close a panel without spending anything, best first.
bool IsCloseName(const std::string& n) {
    // Matched as case-sensitive substrings, so m_Retrun_Btn_Obj and m_NO_Btn_Obj both qualify. The
    // underscore keeps words that merely begin with "No", such as "Note", from matching.
    static const char* kNames[] = {"Close", "Retrun", "Return", "NO_", "No_", "Back", "Cancel"};
    for (const char* k : kNames)
        if (n.find(k) != std::string::npos) return true;
    return false;
}

// Depth first, a parent before its children, and an inactive object hides its whole subtree.
// Buttons that are disabled are still listed, so the caller has to test each with Pressable.
void FindButtons(engine::GameObject& root, std::vector<engine::GameObject*>& out) {
    if (!root.activeInHierarchy()) return;
    if (root.GetComponent<engine::Button>()) out.push_back(&root);
    for (engine::GameObject* c : root.children()) FindButtons(*c, out);
}

// The panel drawn on top of the others among those that cover the field; the panel manager's current id
// when none does. A panel opened under another (a calendar under the unlock panel) is found this way
// once the one above it closes.
game::UIID TopPanel() {
    const game::UIID cur = game::UIManager::CurUIID();
    game::UIManager* manager = game::UIManager::_instance;
    if (!manager) return cur;
    const auto& children = manager->gameObject().children();
    // Walks from the last child to the first, since later siblings are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* o = *it;
        if (!o->activeSelf()) continue;
        for (int i = 0; i < static_cast<int>(manager->Uis.size()); ++i) {
            const auto id = static_cast<game::UIID>(i);
            if (manager->Uis[static_cast<size_t>(i)].Get() != o) continue;
            // The break leaves only the inner loop: an overlay, the main screen or the loading
            // screen is passed over and the search goes on with the sibling below it.
            if (game::IsOverlayId(id) || id == game::UIID::UI_Main || id == game::UIID::UI_Loading) break;
            return id;
        }
    }
    return cur;
}

} // namespace

Autoplayer::Autoplayer(AutoplayOptions options) : options_(options) {}

// The stream in the options is not owned and has to outlive the player; without one the report
// goes to standard output.
std::ostream& Autoplayer::out() const { return options_.out ? *options_.out : std::cout; }

// Warns once per key for the life of this object, so a condition met again on each frame does not
// flood the log.
void Autoplayer::Note(const std::string& key, const std::string& text) {
    if (noted_[key]) return;
    noted_[key] = true;
    engine::Log::Warn("autoplay: ", text);
}

// Call once per game frame. At most one pointer step is sent per call, so the order of the tests
// below decides what a frame is spent on.
void Autoplayer::Frame() {
    if (finished_) return;
    Track();
    // Tested again because Track can end the run in this very frame, and no more input should
    // follow the last counted level.
    if (finished_) return;
    const double now = engine::Time::time();

    // Runs ahead of each early return below, so gold that changes during an advert, a drag or a
    // pause is counted too.
    CountGold();
    // An advert on screen freezes game time: it is watched to its end in real time, then closed.
    if (steps_.empty() && WatchAdvert()) return;
    // One entry per frame lets the game see the press, the moves and the release as separate
    // frames. The advert check above waits for an empty queue, so a tap or drag already begun is
    // finished first.
    if (!steps_.empty()) {
        Step s = steps_.front();
        steps_.pop_front();
        switch (s.kind) {
        case Step::Press: engine::Input::SimulatePress(s.pos); break;
        case Step::Move: engine::Input::SimulateMove(s.pos); break;
        case Step::Release: engine::Input::SimulateRelease(s.pos); break;
        case Step::Wait: break;
        }
        // The pause starts with the last step, which gives the game time to react before the board
        // is compared.
        if (steps_.empty()) pauseUntil_ = now + options_.actionPause;
        return;
    }
    // The pause runs on game time, which stands still during an advert, so this test has to come
    // after the advert check; the other way round the advert would never be closed.
    if (now < pauseUntil_) return;

    // The last action changed nothing on the board or in the panels: leave it alone for a while.
    if (!lastAction_.empty()) {
        // The key stored when the action began is compared with the board as it is now, after the
        // steps and the pause. Handlers that store 0 as their key opt out of this check in
        // practice and set their own waiting time.
        uint64_t key = BoardKey(ReadBoard());
        if (key == lastBoardKey_) {
            engine::Log::Debug("autoplay: ", lastAction_, " changed nothing; left alone for 5 s");
            blocked_[lastAction_] = now + 5.0;
        }
        lastAction_.clear();
    }
    // Nothing to do at the moment: look again in a tenth of a second instead of scanning the board
    // and panels on each frame.
    if (!Decide()) pauseUntil_ = now + 0.1;
}

// Finds the start and end of a level by comparing the game's state with what was seen last, since
// nothing reports them to this class. It also watches for a run that no longer gets anywhere.
void Autoplayer::Track() {
    game::Game* g = game::Game::instance;
    if (!g) {
        Note("nogame", "the scene has no battle controller; waiting");
        return;
    }
    const double t = engine::Time::time();
    if (g->gameState == game::GameState::Playing) {
        // Besides a fresh start, a changed level or mode while still playing begins a new attempt,
        // and the dropped one is not counted. PressBoss and SwitchFestival clear playing_ for the
        // same purpose, so even the same level is timed anew.
        if (!playing_ || g->level != attemptLevel_ || g->mode != attemptMode_) {
            // A level begins (a restart by the boss button or a mode switch drops the try in progress).
            playing_ = true;
            attemptLevel_ = g->level;
            attemptMode_ = g->mode;
            // Kept from the start of the attempt; EndAttempt counts by this copy and not by the
            // value at the time the level ends.
            attemptIsReplay_ = game::UserData::IsAgainChallengeLevel();
            attemptStart_ = t;
        }
    } else if (g->gameState == game::GameState::Result && playing_) {
        // Cleared before the attempt is counted, so the remaining frames of the result state do
        // not count it again.
        playing_ = false;
        bool won;
        game::UI_Result* result = game::UI_Result::instance;
        // The result panel decides while it is up. Otherwise the win is read from progress: an
        // attempt at level 12 with the recent level now at 13 was won.
        if (result && Shown(&result->gameObject()))
            won = result->type == 0;
        else
            won = game::UserData::GetRecentLevel() > attemptLevel_;
        EndAttempt(won);
    }
    // Zero means the clock has not been started. It starts on the first frame with a battle, so
    // the wait before that does not count as being stuck.
    if (lastFinish_ == 0) lastFinish_ = t;
    if (t - lastFinish_ > options_.giveUpSeconds) {
        engine::Log::Warn("autoplay: no level finished in ", options_.giveUpSeconds, " s of game time; stopping");
        summary_.stuck = true;
        finished_ = true;
    } else if (t - lastFinish_ > options_.stuckSeconds && t - lastWarn_ > options_.stuckSeconds) {
        // Spaces the warnings out: with stuckSeconds at 60 they come about a minute apart until a
        // level ends or the longer limit stops the run.
        lastWarn_ = t;
        engine::Log::Warn("autoplay: no level finished for ", static_cast<int>(t - lastFinish_), " s of game time (level ",
                          g->level, ", state ", static_cast<int>(g->gameState), ", panel ",
                          static_cast<int>(game::UIManager::CurUIID()), g->isOpenGift ? ", waiting for the win box" : "",
                          ")");
    }
}

// Festival attempts are counted apart and return early, so they touch neither the tries per level
// nor the normal totals.
void Autoplayer::EndAttempt(bool won) {
    const double t = engine::Time::time();
    lastFinish_ = t;
    if (attemptMode_ == game::StaticData::festivalID) {
        summary_.festivalPlayed++;
        festivalThisStretch_++;
        if (won) {
            summary_.festivalWon++;
            summary_.festivalHighest = std::max(summary_.festivalHighest, attemptLevel_);
        }
        char fl[160];
        std::snprintf(fl, sizeof fl, "festival level %d %s %.1fs candy gold %llu", attemptLevel_, won ? "won" : "lost",
                      t - attemptStart_, static_cast<unsigned long long>(game::UserData::GetGold_2()));
        out() << fl << std::endl;
        // The level limit counts festival levels only in a festival-only run; in a mixed run only
        // normal levels use it up.
        if (options_.festivalOnly && options_.levels > 0 && summary_.festivalPlayed >= options_.levels) finished_ = true;
        return;
    }
    // Counts wins, losses and replays alike; SwitchFestival compares it with festivalEvery.
    normalSinceFestival_++;
    summary_.played++;
    if (won) summary_.won++;
    else summary_.lost++;
    // A replay counts as played and as won or lost, but stays out of the tries per level and the
    // highest level. It also raises the counter that lets PressBoss go back to the boss.
    if (attemptIsReplay_) {
        summary_.replays++;
        replaysSinceBoss_++;
    } else {
        tries_[attemptLevel_]++;
        if (won) summary_.highest = std::max(summary_.highest, attemptLevel_);
    }
    // Taken from the board as it stands when the level ends, including slots outside the picture.
    int top = 0, turrets = 0;
    for (const SlotView& s : ReadBoard()) {
        if (s.level > 0) {
            turrets++;
            top = std::max(top, s.level);
        }
    }
    char line[200];
    std::snprintf(line, sizeof line, "level %d %s %.1fs gold %llu top %d turrets %d%s", attemptLevel_,
                  won ? "won" : "lost", t - attemptStart_, static_cast<unsigned long long>(game::UserData::GetGold()),
                  top, turrets, attemptIsReplay_ ? " replay" : "");
    // Ended with a flush, so each result can be followed while the run is still going.
    out() << line << std::endl;
    if (!options_.festivalOnly && options_.levels > 0 && summary_.played >= options_.levels) finished_ = true;
}

// The first handler to return true ends the turn, so the order is the player's priority: open
// panels first, then things that pass or block progress, then the board, then spending. True does
// not have to mean queued input: a daily panel that is still settling returns it just to hold the
// others back.
bool Autoplayer::Decide() {
    game::Game* g = game::Game::instance;
    if (!g || !game::UIManager::_instance) return false;
    if (ShopPanels()) return true;
    if (DailyPanels()) return true;
    if (DismissPanel()) return true;
    // Both ids must say main screen, because a panel can still lie open after the one above it has
    // closed. Past this line the handlers may rely on the battle instance without testing it
    // again.
    if (game::UIManager::CurUIID() != game::UIID::UI_Main || TopPanel() != game::UIID::UI_Main || !g->isMain) return false;
    deletePending_ = false; // a delete drag that raised no question is over
    // Overlays that cover the board for a moment and close by themselves.
    if (engine::GameObject* r = game::UIManager::GetUi(game::UIID::UI_Result); Shown(r)) return false;
    if (engine::GameObject* p = game::UIManager::GetUi(game::UIID::UI_Prompt); Shown(p)) return false;
    if (g->GetClickTurretObj()) return false; // a drag of ours is still settling
    if (PressBoss()) return true;
    if (OpenWinBox()) return true;
    if (TapUFO()) return true;
    if (MergeOrArrange()) return true;
    if (SwitchFestival()) return true;
    if (TakeDaily()) return true;
    if (OpenUpgrades()) return true;
    if (OpenTurretShop()) return true;
    if (Buy()) return true;
    if (TakeBoost()) return true;
    if (OpenChest()) return true;
    // Comes after merging and buying have both declined, so a turret is given up only when no
    // other move would free or use a slot.
    if (MakeRoom()) return true;
    return TapGift();
}

// Works from the net change between two frames: 500, then 800, then 650 gives 300 earned and 150
// spent. Gains and costs within the same frame cancel out.
void Autoplayer::CountGold() {
    const uint64_t g = game::UserData::GetGold();
    if (goldSeen_) {
        if (g > lastGold_) summary_.goldEarned += g - lastGold_;
        else summary_.goldSpent += lastGold_ - g;
    }
    // The first reading only sets the baseline, so gold already in the save is not counted as
    // earned.
    goldSeen_ = true;
    lastGold_ = g;
}

namespace {
bool AdvertReady() { return game::GameAdvert::instance && game::GameAdvert::instance->IsLookAD(); }
// The purse of normal play. Festival mode has its own, GetGold_2, which Buy and MakeRoom read in
// that mode.
uint64_t NormalGold() { return game::UserData::GetGold(); }
} // namespace

bool Autoplayer::WatchAdvert() {
    // The cast gives null when there is no presenter or it is of another type, and both count as
    // no advert on screen.
    auto* panel = dynamic_cast<engine::AdvertPanel*>(engine::AdvertPresenter::Current());
    if (!panel || !panel->isOpen()) {
        advertOpen_ = false;
        return false;
    }
    // Counted on the change from closed to open, so an advert that stays up for many frames counts
    // once.
    if (!advertOpen_) summary_.adverts++;
    advertOpen_ = true;
    engine::GameObject& close = panel->closeButton().gameObject();
    // The close button reads "Skip" while the advert runs; skipping would forfeit the reward.
    auto* label = close.GetComponentInChildren<engine::Text>();
    // Queued with Tap and not with PressButton, so the last action's name and key stay as they
    // were and closing the advert is not judged as an action of its own.
    if (label && label->text() == "Close" && Pressable(&close)) Tap(ButtonCentre(&close));
    // True for as long as the panel is open, which keeps Frame from doing anything else under the
    // advert.
    return true;
}

// Deals with the shop tabs and the three offers, and is asked first in each turn. False means that
// no such panel is up or that nothing on it could be pressed yet.
bool Autoplayer::ShopPanels() {
    const game::UIID cur = game::UIManager::CurUIID();
    game::UI_Bottom* bottom = game::UI_Bottom::instance;
    auto closeTab = [&] { return bottom && Pressable(bottom->m_CloseUI_Btn_Obj) && PressButton(bottom->m_CloseUI_Btn_Obj); };
    if (cur == game::UIID::UI_Upgrade) {
        game::UI_Upgrade* u = game::UI_Upgrade::instance;
        if (!u) return closeTab();
        // Attack first; the others when they are clearly cheaper.
        static constexpr double kWeight[] = {1.0, 1.6, 1.3, 1.2, 1.2};
        const uint64_t gold = NormalGold();
        game::UI_Upgrade_Item* best = nullptr;
        uint64_t cheapest = UINT64_MAX;
        double bestScore = 0;
        for (int id = 0; id < 5; ++id) {
            game::UI_Upgrade_Item* item = u->GetItem(id);
            if (!item || !Pressable(item->m_GoldUpgrade_Btn_Obj)) continue;
            // Taken over all items that can be pressed, affordable or not, because it becomes the
            // price to save for.
            cheapest = std::min(cheapest, item->goldNum);
            // The lowest weighted price wins. With attack at 100, the second item loses at 70 (70
            // x 1.6 = 112) and wins at 60 (96).
            double score = static_cast<double>(item->goldNum) * kWeight[id];
            if (item->goldNum <= gold && (!best || score < bestScore)) {
                best = item;
                bestScore = score;
            }
        }
        if (best && !Blocked("upgrade")) {
            Begin("upgrade", BoardKey(ReadBoard()));
            lastAction_.clear(); // a bought level changes no slot; never held back for that
            // With the last action cleared, PressButton records the press under the button's own
            // name, and no Blocked call asks for such a name. The next upgrade can therefore
            // follow at once.
            return PressButton(best->m_GoldUpgrade_Btn_Obj);
        }
        // Tells OpenUpgrades when another visit pays. If no item could be pressed it stays at
        // UINT64_MAX, which ends the visits for good.
        upgradeFloor_ = cheapest;
        return closeTab();
    }
    if (cur == game::UIID::UI_TurretShop) {
        game::UI_TurretShop* shop = game::UI_TurretShop::instance;
        if (shopVisit_ && shop) {
            // Cleared before the purchase is tried, so a visit makes one attempt and the next pass
            // closes the tab whether it worked or not.
            shopVisit_ = false;
            const int top = game::UserData::GetTurretCompoundLevel();
            const game::CompoundLevelData* R = game::UI_Config::GetCompoundLevelData(top);
            // A shopLevel_ of 0 stands for the free row, whose level is looked up from the highest
            // turret reached; a positive value names the row to buy with gold.
            const int level = shopLevel_ > 0 ? shopLevel_ : (R ? R->freeBuyLevel : 0);
            if (game::UI_TurretShop_Item* row = shop->GetItem(level)) {
                engine::GameObject* b = shopLevel_ > 0 ? row->m_GoldBuy_Btn_Obj : row->m_FreeBuy_Btn_Obj;
                if (Pressable(b) && PressButton(b)) {
                    summary_.shopBuys++;
                    return true;
                }
            }
        }
        return closeTab();
    }
    // Tabs this player has no business in (a press that landed on one while a panel moved) close again.
    if (cur == game::UIID::UI_Shop) return closeTab();
    auto press = [&](engine::GameObject* b) { return Pressable(b) && PressButton(b); };
    // This offer and the two after it follow one pattern: press the advert button when an advert
    // can be shown, otherwise leave by the return button.
    if (cur == game::UIID::UI_AddTime) {
        game::UI_AddTime* a = game::UI_AddTime::instance;
        if (!a) return false;
        if (AdvertReady() && press(a->m_FreeAddTime_Btn_Obj)) return true;
        return press(a->m_Return_Btn_Obj);
    }
    if (cur == game::UIID::UI_FreeUpgradeTurret) {
        game::UI_FreeUpgradeTurret* f = game::UI_FreeUpgradeTurret::instance;
        if (!f) return false;
        if (AdvertReady() && press(f->m_FreeUpdate_Btn)) return true;
        return press(f->m_Return_Btn);
    }
    if (cur == game::UIID::UI_PromptFreeBuy) {
        game::UI_PromptFreeBuy* p = game::UI_PromptFreeBuy::instance;
        if (!p) return false;
        if (AdvertReady() && press(p->m_FreeDraw_Btn_Obj)) return true;
        return press(p->m_Retrun_Btn_Obj);
    }
    return false;
}

bool Autoplayer::OpenUpgrades() {
    game::Game* g = game::Game::instance;
    game::UI_Bottom* bottom = game::UI_Bottom::instance;
    if (!g || !bottom || game::UserData::IsFestivalMode()) return false;
    const uint64_t gold = NormalGold();
    // An upgrade costing no more than two turrets comes first; dearer ones take the gold turrets cannot
    // use now (a full board, or several buys' worth). The first visit learns the prices.
    if (upgradeFloor_ == UINT64_MAX) return false;
    // Zero means the prices are not known yet. The first visit is made once the gold covers a
    // turret, and ShopPanels fills in the value as it leaves.
    if (upgradeFloor_ == 0) {
        if (gold < g->buyPrice) return false;
    } else {
        if (gold < upgradeFloor_) return false;
        // With turrets at 100, a floor of 200 still counts as cheap. A floor of 500 needs 800 gold
        // while a slot is free, but only 500 on a full board.
        const bool cheap = upgradeFloor_ <= 2 * g->buyPrice;
        if (!cheap && g->GetFirstFreeItem() && gold < 3 * g->buyPrice + upgradeFloor_) return false;
    }
    if (!Pressable(bottom->m_Upgrade_Btn_Obj) || Blocked("open upgrades")) return false;
    // Set directly and not left to the unchanged-board check: opening the tab changes the panel
    // id, so that check would not hold the next visit back.
    blocked_["open upgrades"] = engine::Time::time() + 2.0;
    return PressButton(bottom->m_Upgrade_Btn_Obj);
}

bool Autoplayer::OpenTurretShop() {
    game::Game* g = game::Game::instance;
    game::UI_Bottom* bottom = game::UI_Bottom::instance;
    if (!g || !bottom || game::UserData::IsFestivalMode() || !g->GetFirstFreeItem()) return false;
    if (!Pressable(bottom->m_TurretShop_Btn_Obj) || Blocked("open turret shop")) return false;
    const int top = game::UserData::GetTurretCompoundLevel();
    const game::CompoundLevelData* R = game::UI_Config::GetCompoundLevelData(top);
    if (!R) return false;
    int want = -1;
    // The free turret needs a ready advert, a finished cooldown and a level that offers one. It is
    // tried before the gold row and costs no gold.
    if (AdvertReady() && game::UI_TurretShop_Item::SecondsSinceFreeBuy() >= game::StaticData::freeBuyCoolTime &&
        R->freeBuyLevel > 0) {
        want = 0; // the free row
    } else if (R->buyLevel > g->curBuyLevel && g->buyPrice > 0) {
        // A turret k levels above the buy button's is worth 2^k of its turrets.
        const game::CompoundLevelData* L = game::UI_Config::GetCompoundLevelData(R->buyLevel);
        uint64_t base = 0;
        // The price is stored as text; if it does not parse, no gold purchase is considered.
        if (L && game::GameTools::TryParseU64(L->buyprice, base)) {
            const int bought = game::UserData::GetBuyLevelSum(R->buyLevel);
            // The count is kept from going below 0, because a negative number cast to unsigned
            // would become an enormous one.
            const uint64_t price = game::UI_Config::GetBuyPrice(base, static_cast<uint64_t>(std::max(0, bought)));
            // With the buy button at 100 gold, a turret three levels higher is worth 100 x 2^3 =
            // 800, so it is bought only below 800 and only if the purse covers it.
            const double worth = std::ldexp(static_cast<double>(g->buyPrice), R->buyLevel - g->curBuyLevel);
            if (static_cast<double>(price) < worth && price <= NormalGold()) want = R->buyLevel;
        }
    }
    if (want < 0) return false;
    // Hands the purchase over to ShopPanels, which acts on these two fields once the tab is open.
    shopVisit_ = true;
    shopLevel_ = want;
    blocked_["open turret shop"] = engine::Time::time() + 2.0;
    return PressButton(bottom->m_TurretShop_Btn_Obj);
}

bool Autoplayer::TakeBoost() {
    game::UI_Main* m = game::UI_Main::instance;
    if (!m || !AdvertReady()) return false;
    const double now = engine::Time::time();
    // A player who watches a video for a boost now and then, not after every level.
    if (now - lastBoostAdvert_ < 180) return false;
    struct B { engine::GameObject* button; float left; };
    // In order of preference: the first boost with no time left and a button that can be pressed
    // is taken.
    const B boosts[] = {{m->m_DoubleHarm_Btn_Obj, game::UserData::GetDoubleHarmTime()},
                        {m->m_SpeedUp_Btn_Obj, game::UserData::GetSteedUpTime()},
                        {m->m_AutoMode_Btn_Obj, game::UserData::GetAutomaticMode()},
                        {m->m_DoubleGold_Btn_Obj, game::UserData::GetDoubleGoldTime()}};
    for (const B& b : boosts) {
        if (b.left > 0 || !Pressable(b.button)) continue;
        // One stamp for all four boosts, so they share the 180 s of game time between two adverts.
        lastBoostAdvert_ = now;
        return PressButton(b.button);
    }
    return false;
}

// The daily panels: sign in, spin the free wheel, take the due online awards, draw what the tasks and
// the festival ladder have reached, then close. Each acts once its entrance has settled; until then (and
// while the wheel turns) it holds every other action back.
bool Autoplayer::DailyPanels() {
    const game::UIID cur = TopPanel();
    const double now = engine::Time::unscaledTime();
    // A different panel on top restarts the settling time. It is measured in unscaled time, so it
    // passes even while game time is slowed or stopped.
    if (static_cast<int>(cur) != panelUpId_) {
        panelUpId_ = static_cast<int>(cur);
        panelUp_ = now;
    }
    auto press = [&](engine::GameObject* b) { return Pressable(b) && PressButton(b); };
    game::UI_Bottom* bottom = game::UI_Bottom::instance;
    auto closeTab = [&] { return bottom && press(bottom->m_CloseUI_Btn_Obj); };
    const bool settled = now - panelUp_ > 0.6;
    switch (cur) {
    case game::UIID::UI_SignIn: {
        game::UI_SignIn* p = game::UI_SignIn::instance;
        if (!p) return false;
        // True without any input: it keeps DismissPanel from closing the panel before its reward
        // button is ready. The other daily panels wait in the same way.
        if (!settled) return true;
        if (press(p->m_SignIn_Btn_Obj)) {
            summary_.signIns++;
            return true;
        }
        return press(p->m_Return_Btn_Obj);
    }
    case game::UIID::UI_Tunetable: {
        game::UI_Tunetable* p = game::UI_Tunetable::instance;
        if (!p) return false;
        if (!settled || p->isSpin) return true;
        if (press(p->m_FreeLotto_Btn_Obj_2)) {
            summary_.wheelSpins++;
            return true;
        }
        return press(p->m_Retrun_Btn_Obj);
    }
    case game::UIID::UI_OnlineAward: {
        game::UI_OnlineAward* p = game::UI_OnlineAward::instance;
        if (!p) return false;
        if (!settled) return true;
        for (engine::GameObject* c : p->m_Item_List_Tra->children()) {
            auto* row = c->GetComponent<game::UI_OnlineAward_Item>();
            if (!row || !c->activeSelf() || !row->isUnlock || row->isDraw_0 || !Pressable(row->m_Award_Obj_0)) continue;
            // If the button lies outside the view, this turn only queues the drag; the row is
            // found again on a later turn and pressed then.
            if (ScrollTo(*row->m_Award_Obj_0)) return true;
            if (Blocked("online " + std::to_string(row->itemId))) continue;
            // Holds the row back for two seconds, so one that still reads as undrawn just after
            // the press is not pressed and counted a second time.
            blocked_["online " + std::to_string(row->itemId)] = engine::Time::time() + 2.0;
            summary_.onlineAwards++;
            return PressButton(row->m_Award_Obj_0);
        }
        return press(p->m_Return_Btn_Obj);
    }
    case game::UIID::UI_Achieve: {
        game::UI_Achieve* p = game::UI_Achieve::instance;
        if (!p) return false;
        if (!settled || Shown(p->m_Panel_Obj)) return true; // a drawn row still slides
        for (engine::GameObject* list : {p->m_Task_Content_Tra, p->m_Achieve_Content_Tra})
            for (engine::GameObject* c : list->children()) {
                auto* row = c->GetComponent<game::UI_Achieve_Item>();
                if (!row || !c->activeSelf() || !row->isDraw || !Pressable(row->m_Draw_Btn_Obj)) continue;
                if (ScrollTo(*row->m_Draw_Btn_Obj)) return true;
                if (Blocked("draw " + std::to_string(row->itemid))) continue;
                blocked_["draw " + std::to_string(row->itemid)] = engine::Time::time() + 2.0;
                summary_.tasksDrawn++;
                return PressButton(row->m_Draw_Btn_Obj);
            }
        return closeTab();
    }
    case game::UIID::UI_FestivalTask: {
        game::UI_FestivalTask* p = game::UI_FestivalTask::instance;
        if (!p) return false;
        if (!settled) return true;
        game::Game* g = game::Game::instance;
        for (engine::GameObject* c : p->m_Task_Content_Tra->children()) {
            auto* row = c->GetComponent<game::UI_FestivalTask_Item>();
            // A turret rung waits for a free slot instead of raising the no-slot prompt.
            if (!row || !c->activeSelf() || row->drawState != game::DrawState::CanDraw) continue;
            if (row->reward == "8" && (!g || !g->GetFirstFreeItem())) continue;
            if (!Pressable(row->m_Draw_Btn_Obj)) continue;
            if (ScrollTo(*row->m_Draw_Btn_Obj)) return true;
            if (Blocked("rung " + std::to_string(row->itemid))) continue;
            blocked_["rung " + std::to_string(row->itemid)] = engine::Time::time() + 2.0;
            summary_.festivalRungs++;
            return PressButton(row->m_Draw_Btn_Obj);
        }
        return closeTab();
    }
    case game::UIID::UI_PromptFestival: {
        engine::GameObject* panel = game::UIManager::GetUi(cur);
        if (!panel) return false;
        if (!settled) return true;
        // The condition SwitchFestival opened the prompt under is tested again, and if it does not
        // hold the prompt is closed instead.
        const bool go = options_.festivalOnly || (options_.festivalEvery > 0 && normalSinceFestival_ >= options_.festivalEvery);
        if (go && press(panel->FindChild("Card/m_GoFestival_Btn_Obj"))) {
            // The normal level in progress is dropped without being counted, and the count of
            // festival levels for this stretch starts from zero.
            playing_ = false;
            festivalThisStretch_ = 0;
            return true;
        }
        return press(panel->FindChild("Card/m_Close_Btn_Obj"));
    }
    // Panels without a daily reward fall through to DismissPanel.
    default: return false;
    }
}

// A button inside a scroll view that stands outside its viewport: one drag brings it nearer. False when
// it can be pressed where it is.
bool Autoplayer::ScrollTo(engine::GameObject& button) {
    // Climbs to the nearest ancestor with a ScrollRect. A button outside any scroll view counts as
    // being in place.
    engine::GameObject* view = button.parent();
    engine::ScrollRect* scroll = nullptr;
    while (view && !(scroll = view->GetComponent<engine::ScrollRect>())) view = view->parent();
    if (!scroll) return false;
    auto* vrt = view->GetComponent<engine::RectTransform>();
    auto* brt = button.GetComponent<engine::RectTransform>();
    if (!vrt || !brt || !vrt->canvas()) return false;
    const engine::UiRect vb = vrt->canvasBounds(), bb = brt->canvasBounds();
    // 0.6 of the height is half the button plus a tenth, so the whole button with a little room
    // must be inside the view before it is pressed.
    const float margin = bb.size.y * 0.6f;
    float dy = 0; // canvas units, y up: positive drags the content up
    // Goes 40 units further than needed, but at most half the viewport. With the view's lower edge
    // at 100, its height 400 and a 100-high button centred at 50, dy is 100 - (50 - 60) + 40 =
    // 150.
    if (bb.center().y - margin < vb.min.y) dy = std::min(vb.size.y * 0.5f, vb.min.y - (bb.center().y - margin) + 40);
    else if (bb.center().y + margin > vb.max().y) dy = -std::min(vb.size.y * 0.5f, bb.center().y + margin - vb.max().y + 40);
    if (dy == 0) return false;
    const glm::vec2 from = vrt->canvas()->CanvasToScreen(vb.center());
    const glm::vec2 to = vrt->canvas()->CanvasToScreen(vb.center() + glm::vec2(0.0f, dy));
    Drag(from, to);
    // Twenty wait steps are twenty frames, since Frame takes one step per call.
    for (int k = 0; k < 20; ++k) steps_.push_back({Step::Wait, to}); // let the view settle
    return true;
}

// From the main screen: the wheel's free spin, due online awards, reached tasks and festival rungs, each
// when its badge says so.
bool Autoplayer::TakeDaily() {
    game::UI_Main* m = game::UI_Main::instance;
    game::UI_Bottom* bottom = game::UI_Bottom::instance;
    if (!m || !bottom) return false;
    auto badge = [](engine::GameObject* b, int child) { return b && b->activeInHierarchy() && Shown(b->GetChild(child)); };
    // Tests and sets the waiting time under a name of its own for each button, so a visit to one
    // panel does not delay the others.
    auto open = [&](engine::GameObject* b, const char* action) {
        if (!Pressable(b) || Blocked(action)) return false;
        blocked_[action] = engine::Time::time() + 10.0; // one visit, then the game goes on for a while
        return PressButton(b);
    };
    if (game::UserData::IsFestivalMode()) {
        // In festival mode the rungs are checked from the data and not from a badge. Only the
        // first ladder is read: position t in its target list is the rung number, and one reached
        // but undrawn rung is enough to open the panel.
        const auto& ladders = game::UI_Config::festivalTaskList;
        if (ladders.empty() || !ladders.front()) return false;
        const auto targets = game::GameTools::Split(ladders.front()->target);
        for (size_t t = 0; t < targets.size(); ++t) {
            int level = 0;
            game::GameTools::TryParseInt(targets[t], level);
            if (game::UserData::GetModeAndLevel() >= level && !game::UserData::IsDrawFestivalAward(static_cast<int>(t)))
                return open(bottom->m_FestivalTask_Btn_Obj, "festival tasks");
        }
        return false;
    }
    // The badge sits at a different child index on each button: 1 on the wheel, 0 on the online
    // award.
    if (badge(m->m_Tunetable_Btn_Obj, 1) && open(m->m_Tunetable_Btn_Obj, "wheel")) return true;
    if (badge(m->m_OnlineAward_Btn_Obj, 0) && open(m->m_OnlineAward_Btn_Obj, "online award")) return true;
    if (bottom->m_Achieve_Btn_Obj && Shown(bottom->m_Achieve_Btn_Obj->FindChild("RedDot")) &&
        open(bottom->m_Achieve_Btn_Obj, "tasks"))
        return true;
    return false;
}

// A festival stretch: in through the main screen's festival button every festivalEvery normal levels,
// out through the bar's leave button after festivalStretch festival levels.
bool Autoplayer::SwitchFestival() {
    if (game::UserData::IsFestivalMode()) {
        if (options_.festivalOnly || festivalThisStretch_ < options_.festivalStretch) return false;
        game::UI_Bottom* bottom = game::UI_Bottom::instance;
        if (!bottom || !Pressable(bottom->m_CloseFestival_Btn_Obj) || Blocked("leave festival")) return false;
        blocked_["leave festival"] = engine::Time::time() + 3.0;
        // Restarted on the way out, so the next stretch comes after another festivalEvery normal
        // levels.
        normalSinceFestival_ = 0;
        playing_ = false;
        return PressButton(bottom->m_CloseFestival_Btn_Obj);
    }
    const bool want = options_.festivalOnly || (options_.festivalEvery > 0 && normalSinceFestival_ >= options_.festivalEvery);
    game::UI_Main* m = game::UI_Main::instance;
    if (!want || !m || !Pressable(m->m_Festival_Btn_Obj) || Blocked("festival")) return false;
    blocked_["festival"] = engine::Time::time() + 3.0;
    // The button alone changes no counters here; that is done in DailyPanels when the festival
    // prompt is confirmed.
    return PressButton(m->m_Festival_Btn_Obj);
}

// Handles what the two panel handlers before it left over: first the panels whose reward can be
// had, then any button whose name says close. False leaves the panel standing for a later turn.
bool Autoplayer::DismissPanel() {
    const game::UIID cur = TopPanel();
    const double now = engine::Time::unscaledTime();
    if (cur == game::UIID::UI_Main || cur == game::UIID::UI_Loading || cur == game::UIID::UI_Network) {
        // A value of -1 means that nothing covers the main screen, and the next panel seen starts
        // the wait.
        panelSince_ = -1;
        return false;
    }
    if (panelSince_ < 0) panelSince_ = now;
    engine::GameObject* panel = game::UIManager::GetUi(cur);
    if (!Shown(panel)) return false;

    if (cur == game::UIID::UI_UnLockAward) {
        if (game::UI_UnlockAward* u = game::UI_UnlockAward::instance) {
            // The single reward: the multiplied one asks for an advert.
            for (engine::GameObject* b : {u->m_Confirm_Btn_Obj, u->m_Draw_Btn_Obj, u->m_Retrun_Btn_Obj})
                if (Pressable(b) && PressButton(b)) return true;
        }
        return false; // the animation is still running
    }
    if (cur == game::UIID::UI_Gain) {
        // Confirm the reward once its button is up.
        game::UI_Gain* g = game::UI_Gain::instance;
        return g && Pressable(g->m_Confirm_Btn_Obj) && PressButton(g->m_Confirm_Btn_Obj);
    }
    if (cur == game::UIID::UI_OffLine) {
        // The gold for the time away, taken once: the doubled amount asks for an advert.
        game::UI_OffLine* o = game::UI_OffLine::instance;
        return o && Pressable(o->m_Draw_Btn_Obj) && PressButton(o->m_Draw_Btn_Obj);
    }
    if (cur == game::UIID::UI_PromptDelete) {
        // Yes only to a delete this player asked for; a turret dropped there by mistake goes home.
        if (game::UI_PromptDelete* d = game::UI_PromptDelete::instance) {
            engine::GameObject* answer = deletePending_ ? d->m_OK_Btn_Obj : d->m_NO_Btn_Obj;
            if (Pressable(answer) && PressButton(answer)) {
                // Cleared only once the answer is queued, so a button that cannot be pressed yet
                // gets the same answer on a later turn.
                deletePending_ = false;
                return true;
            }
        }
    }
    // A gift that is free is taken; one that asks for an advert or jewels is left.
    engine::GameObject* freeClaim = nullptr;
    if (cur == game::UIID::UI_BigGift && game::UI_BigGift::instance) freeClaim = game::UI_BigGift::instance->m_Draw_Btn;
    if (cur == game::UIID::UI_SuccessGift && game::UI_SuccessGift::instance)
        freeClaim = game::UI_SuccessGift::instance->m_Draw_Btn;
    if (freeClaim && Pressable(freeClaim) && PressButton(freeClaim)) return true;
    // The chest is opened only to be collected, for the advert that pays it.
    if (cur == game::UIID::UI_AwardBox && game::UI_AwardBox::instance && AdvertReady() &&
        !game::UI_AwardBox::instance->awardTypes.empty()) {
        engine::GameObject* collect = game::UI_AwardBox::instance->m_FreeDraw_Btn_Obj;
        if (Pressable(collect) && PressButton(collect)) return true;
    }
    std::vector<engine::GameObject*> buttons;
    // The general way out for panels with no rule of their own, and for those above whose reward
    // could not be taken.
    FindButtons(*panel, buttons);
    for (engine::GameObject* b : buttons)
        if (IsCloseName(b->name()) && Pressable(b) && PressButton(b)) return true;
    // After ten unscaled seconds the log says once, per panel id, what the player is waiting for.
    // It goes on trying all the same.
    if (now - panelSince_ > 10)
        Note("panel" + std::to_string(static_cast<int>(cur)),
             "panel " + std::to_string(static_cast<int>(cur)) + " (" + panel->name() + ") has no close button; waiting");
    return false;
}

bool Autoplayer::PressBoss() {
    if (!game::UserData::IsAgainChallengeLevel()) {
        // With no boss waiting the count restarts, so replays made for an earlier boss do not
        // count for the next one.
        replaysSinceBoss_ = 0;
        return false;
    }
    game::UI_Main* main = game::UI_Main::instance;
    // One replay of the level before the boss for its gold, then the boss again.
    if (!main || replaysSinceBoss_ < 1 || game::Game::instance->gameState != game::GameState::Playing) return false;
    if (!Pressable(main->m_StartBoss_Btn_Obj)) return false;
    if (!PressButton(main->m_StartBoss_Btn_Obj)) return false;
    replaysSinceBoss_ = 0;
    playing_ = false; // the try in progress is dropped
    return true;
}

// Queues at most one drag per turn: a merge if there is one, otherwise a move into the front row.
// Later turns read the board afresh, so a chain of merges takes one turn for each.
bool Autoplayer::MergeOrArrange() {
    game::Game* g = game::Game::instance;
    std::vector<SlotView> board = ReadBoard();
    if (board.empty()) {
        Note("noboard", "no board slots to play with");
        return false;
    }
    const int maxLevel = game::UI_Config::compoundLevelConfig.maxLevel;
    const bool festival = game::UserData::IsFestivalMode();
    const int topReached = festival ? game::UserData::GetTurretCompoundLevel_2() : game::UserData::GetTurretCompoundLevel();
    auto ready = [](const SlotView& s) { return s.state == CompoundState::Has && s.level > 0 && s.onScreen; };

    // Merge the highest pair first: the new turret is the one that matters most.
    std::vector<const SlotView*> order;
    // The pointers lead into the local board list, which must not change while they are in use.
    for (const SlotView& s : board)
        if (ready(s)) order.push_back(&s);
    // Stable, so turrets of equal level stay in slot order and the same board gives the same
    // choice.
    std::stable_sort(order.begin(), order.end(), [](const SlotView* a, const SlotView* b) { return a->level > b->level; });
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const int level = order[i]->level;
        // A maxLevel of 0 or less is taken as no limit.
        if (level >= maxLevel && maxLevel > 0) continue;
        // Merging two of the highest level reached would make a new highest one, and in normal
        // mode that is tried only when the game allows it.
        if (level == topReached && !festival && !g->IsCanCompound_2()) continue;
        std::vector<const SlotView*> same;
        for (const SlotView* s : order)
            if (s->level == level) same.push_back(s);
        if (same.size() < 2) continue;
        // Into the front row when one of them stands there, so the stronger turret fights at once.
        const SlotView* target = same[0];
        for (const SlotView* s : same)
            if (s->attack) {
                target = s;
                break;
            }
        for (const SlotView* source : same) {
            if (source == target) continue;
            std::string action = "merge " + std::to_string(source->id) + ">" + std::to_string(target->id);
            // A blocked merge only passes to the next partner of the same level, so one bad pair
            // does not stop the others.
            if (Blocked(action)) continue;
            Begin(action, BoardKey(board));
            Drag(source->screen, target->screen);
            return true;
        }
    }

    // The strongest reserve turret replaces the weakest (or missing) front-row turret.
    const SlotView* weakest = nullptr;
    for (const SlotView& s : board) {
        if (!s.attack || !s.onScreen) continue;
        // Slots in any other state, such as an unopened gift, are no place to move a turret to.
        if (s.state != CompoundState::Has && s.state != CompoundState::NoHas) continue;
        int lv = s.state == CompoundState::Has ? s.level : 0;
        // An empty slot counts as level 0, so it is filled before any turret is replaced; among
        // equals the first slot found is kept.
        if (!weakest || lv < (weakest->state == CompoundState::Has ? weakest->level : 0)) weakest = &s;
    }
    const SlotView* strongest = nullptr;
    for (const SlotView& s : board)
        if (!s.attack && ready(s) && (!strongest || s.level > strongest->level)) strongest = &s;
    if (weakest && strongest) {
        int weakLevel = weakest->state == CompoundState::Has ? weakest->level : 0;
        // Strictly greater: swapping turrets of equal level would change nothing and could go on
        // without end.
        if (strongest->level > weakLevel) {
            std::string action = "move " + std::to_string(strongest->id) + ">" + std::to_string(weakest->id);
            if (!Blocked(action)) {
                Begin(action, BoardKey(board));
                Drag(strongest->screen, weakest->screen);
                return true;
            }
        }
    }
    return false;
}

bool Autoplayer::Buy() {
    game::Game* g = game::Game::instance;
    game::UI_Bottom* bottom = game::UI_Bottom::instance;
    if (!bottom) {
        Note("nobottom", "the scene has no bottom bar: nothing can be bought");
        return false;
    }
    if (!g->GetFirstFreeItem()) return false;
    // Only what the kills paid for: a short purse would open the free-buy offer.
    const uint64_t gold = game::UserData::IsFestivalMode() ? game::UserData::GetGold_2() : game::UserData::GetGold();
    // A price of 0 is taken as no price to buy at.
    if (g->buyPrice == 0 || gold < g->buyPrice) return false;
    if (!Pressable(bottom->m_BuyTurret_Btn_Obj) || Blocked("buy")) return false;
    // Named before PressButton, which records a name of its own only if there is none. The check
    // for an unchanged board therefore blocks "buy", the name tested just above.
    Begin("buy", BoardKey(ReadBoard()));
    return PressButton(bottom->m_BuyTurret_Btn_Obj);
}

bool Autoplayer::MakeRoom() {
    game::Game* g = game::Game::instance;
    engine::GameObject* area = g->m_DeleteTurret_Obj.Get();
    engine::CameraView* cam = engine::CameraView::main();
    // Needs a full board and a known price; with a slot free, Buy can act without giving anything
    // up.
    if (!area || !cam || g->GetFirstFreeItem() || g->buyPrice == 0) return false;
    const uint64_t gold = game::UserData::IsFestivalMode() ? game::UserData::GetGold_2() : game::UserData::GetGold();
    if (gold < g->buyPrice) return false;
    // A full board that cannot merge: the weakest reserve turret below the buy level makes way for a buy.
    std::vector<SlotView> board = ReadBoard();
    const SlotView* weakest = nullptr;
    for (const SlotView& s : board)
        if (!s.attack && s.state == CompoundState::Has && s.level > 0 && s.onScreen &&
            (!weakest || s.level < weakest->level))
            weakest = &s;
    // Only a turret below the level the buy button delivers is given up, otherwise the purchase
    // would put back an equal or a weaker one.
    if (!weakest || weakest->level >= g->curBuyLevel) return false;
    const glm::vec3 c = area->transform().position();
    // Aimed at height 0, the plane on which the slot positions are projected too.
    glm::vec3 p = cam->camera().WorldToScreen({c.x, 0.0f, c.z}, game::Game::GetPointerScreenSize());
    if (p.z <= 0) return false;
    std::string action = "delete " + std::to_string(weakest->id);
    if (Blocked(action)) return false;
    Begin(action, BoardKey(board));
    // Lets DismissPanel answer yes to the question this drag raises. Decide clears it again if the
    // main screen is reached with no question asked.
    deletePending_ = true;
    Drag(weakest->screen, {p.x, p.y});
    return true;
}

bool Autoplayer::OpenWinBox() {
    game::Game* g = game::Game::instance;
    if (!g->isOpenGift || g->gameState != game::GameState::Result) return false;
    engine::CameraView* cam = engine::CameraView::main();
    if (!cam || Blocked("open win box")) return false;
    // The box lands where the win sequence drops it; the next level waits for it to be opened.
    glm::vec3 s = cam->camera().WorldToScreen(g->successGiftPos + glm::vec3(0.0f, 0.5f, 0.0f), game::Game::GetPointerScreenSize());
    if (s.z <= 0) return false;
    engine::Log::Debug("autoplay: open the win box at ", engine::Time::time(), " s");
    lastAction_ = "open win box";
    // A zero key will in practice not match the board's, so Frame does not add its 5 s block; the
    // 3 s set below is the wait before another try.
    lastBoardKey_ = 0;
    blocked_[lastAction_] = engine::Time::time() + 3.0;
    Tap({s.x, s.y});
    return true;
}

bool Autoplayer::OpenChest() {
    game::UI_Main* m = game::UI_Main::instance;
    if (!m || !AdvertReady() || Blocked("open chest")) return false;
    // Counts the chest's filled places; fewer than six are left to gather.
    int full = 0;
    for (int i = 0; i < game::UI_AwardBox::kPlaces; ++i)
        if (!game::UserData::GetAwardBoxSlot(i).IsEmpty()) ++full;
    // A player collects a well-filled chest, not every single prize.
    if (full < 6 || !Pressable(m->m_AwardBox_Btn_Obj)) return false;
    lastAction_ = "open chest";
    lastBoardKey_ = 0;
    // One visit in 30 s of game time, so a chest closed without being collected is not opened
    // again at once.
    blocked_[lastAction_] = engine::Time::time() + 30.0;
    return PressButton(m->m_AwardBox_Btn_Obj);
}

bool Autoplayer::TapUFO() {
    game::GameTra* tra = game::GameTra::instance;
    engine::CameraView* cam = engine::CameraView::main();
    if (!game::Game::instance->isAppearUFO || !tra || !tra->m_Other_Tra || !cam || Blocked("catch ufo")) return false;
    const glm::vec2 size = game::Game::GetPointerScreenSize();
    for (engine::GameObject* o : tra->m_Other_Tra->children()) {
        // Skips objects already marked as destroyed but still in the list, and the other things
        // kept under the same parent.
        if (o->isDestroyed() || !o->GetComponent<game::UFO_Anim>()) continue;
        glm::vec3 s = cam->camera().WorldToScreen(o->transform().position(), size);
        // Only once it is well inside the picture: a tap at the edge would miss it as it moves on.
        const float margin = 0.08f * size.x;
        // The margin comes from the width and is used on all four sides: 540 wide leaves 43.2 at
        // each edge.
        if (s.z <= 0 || s.x < margin || s.x > size.x - margin || s.y < margin || s.y > size.y - margin) continue;
        lastAction_ = "catch ufo";
        lastBoardKey_ = 0;
        blocked_[lastAction_] = engine::Time::time() + 1.0;
        Tap({s.x, s.y});
        return true;
    }
    return false;
}

// The last choice in Decide. Gifts are opened in slot order, one a turn, and a tap that changed
// nothing passes the next turn to another gift.
bool Autoplayer::TapGift() {
    std::vector<SlotView> board = ReadBoard();
    for (const SlotView& s : board) {
        if (s.state != CompoundState::Gift || !s.onScreen) continue;
        std::string action = "open " + std::to_string(s.id);
        if (Blocked(action)) continue;
        Begin(action, BoardKey(board));
        Tap(s.screen);
        return true;
    }
    return false;
}

// Looks up without inserting. Entries whose time has passed stay in the table and no longer count
// until they are set again.
bool Autoplayer::Blocked(const std::string& action) const {
    auto it = blocked_.find(action);
    return it != blocked_.end() && engine::Time::time() < it->second;
}

// The key must be taken before the input is queued: Frame compares it with the board afterwards to
// see whether the action worked.
void Autoplayer::Begin(const std::string& action, uint64_t boardKey) {
    engine::Log::Debug("autoplay: ", action, " at ", engine::Time::time(), " s");
    lastAction_ = action;
    lastBoardKey_ = boardKey;
}

void Autoplayer::Tap(glm::vec2 pos) {
    steps_.push_back({Step::Press, pos});
    // Keeps the pointer down for one more frame before it is released.
    steps_.push_back({Step::Wait, pos});
    steps_.push_back({Step::Release, pos});
}

void Autoplayer::Drag(glm::vec2 from, glm::vec2 to) {
    steps_.push_back({Step::Press, from});
    constexpr int kMoves = 3;
    for (int k = 1; k <= kMoves; ++k) {
        // Thirds of the way: from (0, 0) to (90, 30) the moves go to (30, 10), (60, 20) and (90,
        // 30). The last one reaches the target a frame before the release, so the drop happens
        // where the pointer already is.
        float f = static_cast<float>(k) / kMoves;
        steps_.push_back({Step::Move, from + (to - from) * f});
    }
    steps_.push_back({Step::Release, to});
}

// Most handlers end here. True means only that the tap is queued; whether it did anything shows on
// a later turn.
bool Autoplayer::PressButton(engine::GameObject* button) {
    if (!Pressable(button)) return false;
    if (lastAction_.empty()) {
        engine::Log::Debug("autoplay: press ", button->name(), " at ", engine::Time::time(), " s");
        lastAction_ = "press " + button->name();
        lastBoardKey_ = BoardKey(ReadBoard());
    }
    Tap(ButtonCentre(button));
    return true;
}

AutoplaySummary Autoplayer::Summary() const {
    AutoplaySummary s = summary_;
    s.tries = tries_;
    // Each of the five levels starts at 1, hence the 5 taken off: levels 4, 2, 1, 1 and 1 mean 4
    // upgrades bought. They come from the saved data, so upgrades from before this run are
    // included.
    s.upgradeLevels = game::UserData::GetTurretAttackLevel() + game::UserData::GetTurretPriceLevel() +
                      game::UserData::GetAwardLevel() + game::UserData::GetAttackCritRateLevel() +
                      game::UserData::GetAttackCritVarLevel() - 5;
    int levels = 0, tries = 0;
    for (auto [level, n] : tries_) {
        tries += n;
        // Tries on levels above the highest win stay in the sum but add no level. Five levels won
        // at the first try and three failed tries at the sixth give 8 / 5 = 1.6.
        if (level <= s.highest) levels++;
        if (n > s.worstTries) {
            s.worstTries = n;
            s.worstLevel = level;
        }
    }
    // With no level won, the average is simply the number of tries, which avoids a division by
    // zero.
    s.averageTries = levels > 0 ? static_cast<double>(tries) / levels : tries;
    return s;
}

void Autoplayer::PrintSummary() const {
    AutoplaySummary s = Summary();
    char line[240];
    std::snprintf(line, sizeof line, "autoplay: %d levels played, %d won, %d lost (%d replays before a boss); highest level won %d",
                  s.played, s.won, s.lost, s.replays, s.highest);
    out() << line << '\n';
    std::snprintf(line, sizeof line, "autoplay: %.2f tries per level on average; worst level %d (%d tries)%s", s.averageTries,
                  s.worstLevel, s.worstTries, s.stuck ? "; stopped: stuck" : "");
    out() << line << '\n';
    // Can go above 100, because gold held before the first reading can be spent but was never
    // counted as earned.
    const double share = s.goldEarned ? 100.0 * static_cast<double>(s.goldSpent) / static_cast<double>(s.goldEarned) : 0.0;
    std::snprintf(line, sizeof line,
                  "autoplay: gold earned %s, spent %s (%.0f %%); upgrade levels bought %d (%d/%d/%d/%d/%d); "
                  "turret-shop buys %d; adverts %d",
                  game::UI_Config::OnNumConversions(s.goldEarned, 2).c_str(),
                  game::UI_Config::OnNumConversions(s.goldSpent, 2).c_str(), share, s.upgradeLevels,
                  game::UserData::GetTurretAttackLevel() - 1, game::UserData::GetTurretPriceLevel() - 1,
                  game::UserData::GetAwardLevel() - 1, game::UserData::GetAttackCritRateLevel() - 1,
                  game::UserData::GetAttackCritVarLevel() - 1, s.shopBuys, s.adverts);
    out() << line << '\n';
    // Tries per level: only the levels that took more than one, so the line stays short.
    std::string more;
    for (auto [level, n] : s.tries)
        if (n > 1) more += (more.empty() ? "" : " ") + std::to_string(level) + ":" + std::to_string(n);
    // Streamed directly and not through the fixed line buffer, since the list grows with the
    // number of levels played.
    out() << "autoplay: levels with more than one try (level:tries): " << (more.empty() ? "none" : more) << '\n';
    std::snprintf(line, sizeof line,
                  "autoplay: festival %d levels played, %d won; highest festival level won %d; ladder rungs drawn %d",
                  s.festivalPlayed, s.festivalWon, s.festivalHighest, s.festivalRungs);
    out() << line << '\n';
    std::snprintf(line, sizeof line, "autoplay: signed in %d, free spins %d, online awards %d, task targets drawn %d",
                  s.signIns, s.wheelSpins, s.onlineAwards, s.tasksDrawn);
    // Only the last line flushes, which sends out the whole report.
    out() << line << std::endl;
}

} // namespace content
