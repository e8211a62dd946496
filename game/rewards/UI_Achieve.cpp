/*
 * Turns the configured tasks and achievements into two lists of rows, moves the claimable rows to
 * the top, and carries out a claim. A row's button ends in OnDraw, which saves the claim, hands
 * the reward to the gain panel and then has the row refreshed, with a slide while the panel is
 * active. Sorting changes the child order, so a claim finds its row by the id given when the list
 * was built, not by child position. The item type, 0 or 1, selects the list throughout.
 */
#include "game/rewards/UI_Achieve.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GainTools.h"
#include "game/rewards/UI_Achieve_Item.h"
#include "game/ui/UIManager.h"

namespace game {

UI_Achieve* UI_Achieve::instance = nullptr;

namespace {
UI_Achieve_Item* Row(engine::GameObject* list, int i) {
    engine::GameObject* o = list ? list->GetChild(i) : nullptr;
    return o ? o->GetComponent<UI_Achieve_Item>() : nullptr;
}
} // namespace

void UI_Achieve::Awake() {
    instance = this;
    BindClick(m_Return_Btn_Obj, [this] { OnClick_Return_Btn(); });
    SetShown(m_Panel_Obj, false);
}

void UI_Achieve::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_Achieve::OpenPanel() {
    // A slide that was cut short would leave the blocker on, so it is cleared before the lists are
    // built.
    SetShown(m_Panel_Obj, false);
    Init();
    UIParent::OpenPanel();
}

void UI_Achieve::Init() {
    OnCreateList_Task();
    OnCreateList_Achieves();
}

void UI_Achieve::OnCreateList_Task() { BuildList(m_Task_Content_Tra, UI_Config::taskList, 0, makeTaskItem); }

void UI_Achieve::OnCreateList_Achieves() {
    BuildList(m_Achieve_Content_Tra, UI_Config::achievesList, 1, makeAchieveItem);
}

void UI_Achieve::BuildList(engine::GameObject* list, const std::vector<const AchieveData*>& src, int itemType,
                           const RowFactory& make) {
    if (!list) return;
    // IRefreshList turns the layout off while a row slides; a rebuild needs it on again to place
    // the rows.
    SetLayoutOn(list, true);
    for (engine::GameObject* c : list->children()) SetShown(c, false);
    int built = 0;
    for (int i = 0; i < static_cast<int>(src.size()); ++i) {
        // A missing record or row ends the list instead of being skipped, so row i stays matched
        // to record i. Rows beyond that point stay hidden from the loop above.
        if (!src[static_cast<size_t>(i)] || !RowAt(list, i, make)) break;
        // Rows moved to the top by an earlier sort are found by their position at creation.
        UI_Achieve_Item* row = Row(list, i);
        if (!row) break;
        // Shown before Init, because Init hides the row again when all its targets are drawn. The
        // other order would bring finished rows back.
        SetShown(&row->gameObject(), true);
        row->Init(*src[static_cast<size_t>(i)], i, itemType);
        ++built;
    }
    // Rows go back to creation order before the sort, so that each opening sorts the same way.
    for (int k = 0; k < built; ++k)
        for (engine::GameObject* c : std::vector<engine::GameObject*>(list->children()))
            if (auto* r = c->GetComponent<UI_Achieve_Item>(); r && c->activeSelf() && r->id == k) c->SetSiblingIndex(k);
    if (isActiveAndEnabled()) StartSequence(ISortList(list, built));
}

engine::Sequence UI_Achieve::ISortList(engine::GameObject* list, int count) {
    co_await engine::Wait(0.1f);
    // The rows are copied first, because moving one changes the child list being read. Each
    // claimable row goes to index 0, so the last one moved ends on top: with rows 0 1 2 3 and rows
    // 1 and 3 claimable, the order becomes 1 0 2 3 and then 3 1 0 2.
    std::vector<UI_Achieve_Item*> rows;
    for (engine::GameObject* c : list->children())
        if (auto* r = c->GetComponent<UI_Achieve_Item>()) rows.push_back(r);
    for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
        UI_Achieve_Item* r = rows[static_cast<size_t>(i)];
        if (r->gameObject().activeSelf() && r->isDraw) r->gameObject().SetSiblingIndex(0);
    }
    list->SetActive(false);
    list->SetActive(true);
}

void UI_Achieve::SetLayoutOn(engine::GameObject* list, bool on) {
    if (!list) return;
    if (auto* g = list->GetComponent<engine::LayoutGroup>()) g->SetEnabled(on);
    if (auto* f = list->GetComponent<engine::ContentSizeFitter>()) f->SetEnabled(on);
}

void UI_Achieve::OnDraw(int _itemid, int _targetid, int _rewardid, const std::string& _rewardNum, int _id, int _itemType) {
    if (_targetid < 0 || UserData::IsDrawAchive(_itemid, _targetid)) return;
    // Saved before the refresh, since OnRefresh looks for the first target not drawn and would
    // otherwise offer this one again. The flag also makes a repeated call for the same target
    // return above.
    UserData::SetAchiveIsDraw(_itemid, _targetid, 1);
    engine::GameObject* list = _itemType == 0 ? m_Task_Content_Tra : m_Achieve_Content_Tra;
    // Reset so that a row that is not found does not pass on the button of an earlier claim.
    drawSource_ = nullptr;
    if (list)
        for (engine::GameObject* c : list->children())
            if (auto* r = c->GetComponent<UI_Achieve_Item>(); r && r->id == _id) drawSource_ = r->m_Draw_Btn_Obj;
    // The reward goes out before the refresh: _rewardNum refers to the row's own rewardnum, which
    // OnRefresh overwrites.
    OnOpenGain(_rewardid, _rewardNum, 0);
    OnRefreshList(_id, _itemType);
}

void UI_Achieve::OnOpenGain(int type, const std::string& num, int /*ishave*/) {
    OpenGainOrGrant(UIID::UI_Achieve, type, num, drawSource_);
}

void UI_Achieve::OnRefreshList(int _id, int _itemType) {
    if (isActiveAndEnabled()) {
        StartSequence(IRefreshList(_id, _itemType));
        return;
    }
    // Hidden meanwhile: the row moves on to its next target without the slide.
    engine::GameObject* list = _itemType == 0 ? m_Task_Content_Tra : m_Achieve_Content_Tra;
    if (list)
        for (engine::GameObject* c : list->children())
            if (auto* r = c->GetComponent<UI_Achieve_Item>(); r && r->id == _id) r->OnRefresh();
}

engine::Sequence UI_Achieve::IRefreshList(int _id, int _itemType) {
    engine::GameObject* list = _itemType == 0 ? m_Task_Content_Tra : m_Achieve_Content_Tra;
    if (!list) co_return;
    UI_Achieve_Item* row = nullptr;
    for (engine::GameObject* c : list->children())
        if (auto* r = c->GetComponent<UI_Achieve_Item>(); r && r->id == _id) row = r;
    if (!row) co_return;
    SetShown(m_Panel_Obj, true);
    // An active layout group would set the row positions itself and work against the tween.
    SetLayoutOn(list, false);
    engine::Transform& t = row->gameObject().transform();
    engine::Tween::LocalMoveX(t, slideDistance, 0.5f);
    co_await engine::Wait(0.5f);
    row->gameObject().SetActive(false);
    glm::vec3 p = t.localPosition();
    // Hidden, the row jumps to the opposite side, so it leaves at +1200 and comes back from -1200
    // with the default slideDistance.
    t.SetLocalPosition({-slideDistance, p.y, p.z});
    row->gameObject().SetActive(true);
    // Refreshed after being switched on, because OnRefresh hides the row when no target is left;
    // switching it on afterwards would undo that.
    row->OnRefresh();
    engine::Tween::LocalMoveX(t, 0.0f, 0.5f);
    co_await engine::Wait(0.5f);
    SetLayoutOn(list, true);
    SetShown(m_Panel_Obj, false);
}

void UI_Achieve::OnClick_Return_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
