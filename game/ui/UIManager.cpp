/*
 * Opens and closes the registered panels, tracks which one is current, and stops the battle while
 * a covering panel is shown. Panels sit in an array indexed by their id, and the static operations
 * reach it through the single instance. Opening and closing both end in RefreshFieldCover, which
 * compares what is visible with a stored flag and tells the game only about a change. The current
 * panel after a close is worked out from what is still on screen.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/battle/Game.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"

namespace game {

UIManager* UIManager::_instance = nullptr;

// Set before Start so that the static operations work for other objects' Start as well.
void UIManager::Awake() { _instance = this; }

void UIManager::Start() {
    _instance = this;
    StartSequence(IEntry());
}

void UIManager::OnDestroy() {
    // A newer manager may have taken over the instance; it must not be cleared by the old one
    // going away.
    if (_instance == this) _instance = nullptr;
}

engine::Sequence UIManager::IEntry() {
    co_await engine::WaitUntil([] { return UI_Config::IsLoadedDone(); });
    OpenUI(UIID::UI_Loading, UIID::UI_None);
}

void UIManager::Update() {
    // A panel hidden without CloseUI (a whole-canvas switch, a panel hiding a part of itself) still
    // releases the battle.
    RefreshFieldCover();
    if (StaticData::detectionNetwork != 1) return;
    engine::GameObject* net = GetUi(UIID::UI_Network);
    // Asked only while the network panel is hidden, so it is not reopened every frame. If it is
    // closed with the connection still down, the next check brings it back.
    if (net && !net->activeSelf() && !engine::Platform::IsInternetReachable()) OpenUI(UIID::UI_Network, UIID::UI_None);
}

void UIManager::Register(UIID id, engine::GameObject& panel) {
    int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(Uis.size())) {
        engine::Log::Error("panel id ", i, " is outside the panel array");
        return;
    }
    Uis[static_cast<size_t>(i)] = &panel;
}

UIParent* UIManager::OpenUI(UIID id, UIID fromid) {
    engine::GameObject* obj = GetUi(id);
    UIParent* panel = obj ? obj->GetComponent<UIParent>() : nullptr;
    // An unregistered id or an object without a UIParent changes nothing, not even the current id.
    if (!panel) return nullptr;
    SetCurUIID(id);
    panel->siruiid = id;
    panel->fromuiid = fromid;
    // The last sibling draws on top. KeepBelowCovers relies on this having run first.
    obj->transform().SetAsLastSibling();
    if (id == UIID::UI_Result) KeepBelowCovers(*obj);
    // A panel that is already open is closed first, so that OpenPanel does not run twice in a row
    // without a ClosePanel between.
    if (obj->activeSelf()) panel->ClosePanel();
    obj->SetActive(true);
    panel->OpenPanel();
    RefreshFieldCover();
    return panel;
}

void UIManager::CloseUI(engine::GameObject* obj) {
    if (!obj) return;
    UIParent* panel = obj->GetComponent<UIParent>();
    if (!panel) {
        engine::Log::Debug("关闭的界面的名称:", obj->name());
        return;
    }
    panel->ClosePanel();
    // A panel that opened the next one before closing itself must not make the board current under it.
    UIID top = GetTopUIID();
    if (top != UIID::UI_None)
        SetCurUIID(top);
    else
        SetCurUIID(panel->fromuiid == UIID::UI_None ? UIID::UI_Main : panel->fromuiid);
    RefreshFieldCover();
}

void UIManager::KeepBelowCovers(engine::GameObject& obj) {
    // The result banner belongs to the field: a panel over the field stays over the banner too.
    int lowest = -1;
    for (size_t i = 0; i < _instance->Uis.size(); ++i) {
        engine::GameObject* o = _instance->Uis[i].Get();
        if (!o || o == &obj || !o->activeInHierarchy() || !IsCoveringId(static_cast<UIID>(i))) continue;
        // Sibling indices can be compared only under the same parent.
        if (o->parent() != obj.parent()) continue;
        int k = o->GetSiblingIndex();
        if (lowest < 0 || k < lowest) lowest = k;
    }
    // The object is the last sibling here, so taking it out shifts no other index. With covers at
    // 4 and 6 it moves to 4, and they become 5 and 7.
    if (lowest >= 0) obj.SetSiblingIndex(lowest);
}

UIID UIManager::GetTopUIID() {
    if (!_instance) return UIID::UI_None;
    UIID best = UIID::UI_None;
    std::pair<int, int> bestKey{0, 0};
    for (size_t i = 0; i < _instance->Uis.size(); ++i) {
        UIID id = static_cast<UIID>(i);
        engine::GameObject* obj = _instance->Uis[i].Get();
        if (IsOverlayId(id) || !obj || !obj->activeInHierarchy()) continue;
        // Canvases draw in their sorting order, the children of one canvas in sibling order.
        engine::GameObject* root = obj;
        while (root->parent()) root = root->parent();
        auto* canvas = root->GetComponent<engine::Canvas>();
        std::pair<int, int> key{canvas ? canvas->sortingOrder : 0, obj->GetSiblingIndex()};
        // Pairs compare by sorting order first: (1, 0) beats (0, 9). The first visible panel is
        // taken whatever its key, so a negative sorting order works too.
        if (best == UIID::UI_None || key > bestKey) {
            best = id;
            bestKey = key;
        }
    }
    return best;
}

void UIManager::RefreshFieldCover() {
    if (!_instance) return;
    bool covered = false;
    for (size_t i = 0; i < _instance->Uis.size() && !covered; ++i) {
        engine::GameObject* obj = _instance->Uis[i].Get();
        covered = obj && obj->activeInHierarchy() && IsCoveringId(static_cast<UIID>(i));
    }
    // Update calls this every frame, so without this test the game would be stopped or resumed
    // again each time. Two covering panels count as one: closing the first leaves the battle
    // stopped.
    if (covered == _instance->isFieldCovered) return;
    _instance->isFieldCovered = covered;
    if (Game* g = Game::instance) {
        if (covered)
            g->OnStopGame();
        else
            g->OnRecoverGame();
    }
}

void UIManager::CloseUIByID(UIID id) {
    if (engine::GameObject* obj = GetUi(id)) CloseUI(obj);
}

void UIManager::CloseAllUI() {
    if (!_instance) return;
    // Hidden panels are included, so their ClosePanel runs too.
    for (auto& w : _instance->Uis)
        if (engine::GameObject* obj = w.Get()) CloseUI(obj);
}

engine::GameObject* UIManager::GetUi(UIID id) {
    int i = static_cast<int>(id);
    if (!_instance || i < 0 || i >= static_cast<int>(_instance->Uis.size())) return nullptr;
    return _instance->Uis[static_cast<size_t>(i)].Get();
}

engine::GameObject* UIManager::GetGoldPage() { return GetUi(UIID::UI_Top); }

void UIManager::SetCurUIID(UIID _id) {
    // A message prompt opened over the shop leaves the shop as the current panel.
    if (!_instance || IsOverlayId(_id)) return;
    _instance->curUIID = _id;
}

} // namespace game
