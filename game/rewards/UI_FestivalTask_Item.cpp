/*
 * Shows one rung with its level, reward and progress from the previous rung, and passes a click on
 * to the ladder panel. Init stores the record and index, OnRefresh cuts this rung's entries out of
 * the record's lists, and OnShowIsDraw sets the draw state from the saved claim and the current
 * level. The panel calls OnShowIsDraw again after a claim.
 */
#include "game/rewards/UI_FestivalTask_Item.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GameTools.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_FestivalTask.h"
#include "game/ui/PanelTools.h"

namespace game {

namespace {
void SetInteractable(engine::GameObject* o, bool on) {
    if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) b->SetInteractable(on);
}
int IntAt(const std::vector<std::string>& v, int i) {
    int out = 0;
    if (i >= 0 && i < static_cast<int>(v.size())) GameTools::TryParseInt(v[static_cast<size_t>(i)], out);
    return out;
}
// An index outside the list gives an empty text, so a reward list shorter than the target list is
// not read past its end.
std::string At(const std::vector<std::string>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : std::string();
}
} // namespace

void UI_FestivalTask_Item::Awake() { BindClick(m_Draw_Btn_Obj, [this] { OnClick_Draw_Btn(); }); }

void UI_FestivalTask_Item::Init(const AchieveData& _achieveData, int _itemid) {
    drawState = DrawState::NoDraw;
    SetShown(m_PromptDraw_Obj, false);
    SetInteractable(m_Draw_Btn_Obj, false);
    itemid = _itemid;
    // Only the address is kept, so the record has to outlive the row or its next Init.
    achieveData = &_achieveData;
    OnRefresh();
}

void UI_FestivalTask_Item::OnRefresh() {
    if (!achieveData) return;
    const std::vector<std::string> targets = GameTools::Split(achieveData->target);
    curTarget = IntAt(targets, itemid);
    if (m_Level_Text) m_Level_Text->SetText(std::to_string(curTarget));
    engine::GameObject* slider = m_Achieve_Slider ? &m_Achieve_Slider->gameObject() : nullptr;
    if (itemid == 0) {
        lastTarget = 0;
        SetShown(slider, false);
    } else {
        SetShown(slider, true);
        lastTarget = IntAt(targets, itemid - 1);
    }
    reward = At(GameTools::Split(achieveData->reward), itemid);
    rewardnum = At(GameTools::Split(achieveData->rewardnum), itemid);
    int kind = -1;
    GameTools::TryParseInt(reward, kind);
    if (GameAward::instance) GameAward::instance->OnShowAward_0(m_Award_Img, m_AwardNum_Text, kind, rewardnum);
    // Progress counts from the previous rung. With targets 5, 10 and 20, rung 1 at level 8 has
    // progress 3 on a slider whose maximum is 5.
    progress = UI_FestivalTask::GetFestivalLevel() - lastTarget;
    if (m_Achieve_Slider) {
        // Two equal targets would give a range of 0; the maximum is held at 1 or more.
        m_Achieve_Slider->SetMaxValue(static_cast<float>(std::max(1, curTarget - lastTarget)));
        m_Achieve_Slider->SetValue(static_cast<float>(progress));
    }
    OnShowIsDraw();
}

void UI_FestivalTask_Item::OnShowIsDraw() {
    // A saved claim comes before the level check, so a drawn rung does not become drawable again.
    if (UserData::IsDrawFestivalAward(itemid)) {
        drawState = DrawState::AlreadyDraw;
        SetShown(m_PromptDraw_Obj, false);
        SetInteractable(m_Draw_Btn_Obj, false);
        SetShown(m_Tick_Img_Obj, true);
        return;
    }
    const int level = UI_FestivalTask::GetFestivalLevel();
    progress = level - lastTarget;
    // Reaching the target exactly is enough: level 10 opens a rung with target 10.
    drawState = level >= curTarget ? DrawState::CanDraw : DrawState::NoDraw;
    SetShown(m_PromptDraw_Obj, drawState == DrawState::CanDraw);
    SetInteractable(m_Draw_Btn_Obj, drawState == DrawState::CanDraw);
    SetShown(m_Tick_Img_Obj, false);
}

void UI_FestivalTask_Item::OnClick_Draw_Btn() {
    if (drawState == DrawState::CanDraw) OnDrawAward(rewardnum);
}

void UI_FestivalTask_Item::OnDrawAward(const std::string& _rewardNum) {
    int kind = -1;
    GameTools::TryParseInt(reward, kind);
    // The rung index is passed twice, first as the key under which the claim is saved, then as the
    // child index of the row to refresh.
    if (UI_FestivalTask::instance) UI_FestivalTask::instance->OnDraw(0, itemid, kind, _rewardNum, itemid);
}

} // namespace game
