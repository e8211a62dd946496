/*
 * Shows one record at its first target not yet drawn, with the progress, the reward and a button
 * that works once the target is reached. Init ties the row to a record, OnRefresh chooses the
 * target, and OnShowIsDraw decides whether it can be claimed. A press hands the claim to
 * UI_Achieve, which saves it and calls OnRefresh again to move the row on.
 */
#include "game/rewards/UI_Achieve_Item.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GameTools.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_Achieve.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_Achieve_Item::Awake() { BindClick(m_Draw_Btn_Obj, [this] { OnClick_Draw_Btn(); }); }

namespace {
void SetInteractable(engine::GameObject* o, bool on) {
    if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) b->SetInteractable(on);
}
// Gives an empty string past the end, so a record with fewer rewards or amounts than targets is
// not read out of range.
std::string At(const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : std::string(); }
} // namespace

void UI_Achieve_Item::Init(const AchieveData& _achieveData, int _id, int _itemType) {
    // Rows are reused between openings, so the old claim state is cleared before OnRefresh works
    // out the new one.
    isDraw = false;
    SetShown(m_PromptDraw_Obj, false);
    SetInteractable(m_Draw_Btn_Obj, false);
    achieveData = &_achieveData;
    id = _id;
    itemType = _itemType;
    OnRefresh();
}

void UI_Achieve_Item::OnRefresh() {
    if (!achieveData) return;
    itemid = achieveData->id;
    const std::vector<std::string> targets = GameTools::Split(achieveData->target);
    const std::vector<std::string> rewards = GameTools::Split(achieveData->reward);
    const std::vector<std::string> nums = GameTools::Split(achieveData->rewardnum);
    // Targets, rewards and amounts are parallel lists sharing the index t. With three targets and
    // the first one drawn, the row takes targetID 1, the second reward and the second amount.
    for (size_t t = 0; t < targets.size(); ++t) {
        if (UserData::IsDrawAchive(itemid, static_cast<int>(t))) continue;
        targetID = static_cast<int>(t);
        daily = achieveData->daily;
        progress = UserData::GetAchiveProgress(itemid);
        int threshold = 0;
        GameTools::TryParseInt(targets[t], threshold);
        OnShowSlider(threshold, progress);
        if (m_Achieve_Name_Text) m_Achieve_Name_Text->SetText(UI_Config::GetTxt(achieveData->name));
        target = targets[t];
        reward = At(rewards, t);
        rewardnum = At(nums, t);
        int kind = -1;
        GameTools::TryParseInt(reward, kind);
        if (GameAward::instance) GameAward::instance->OnShowAward_0(m_Award_Img, m_AwardNum_Text, kind, rewardnum);
        OnShowIsDraw();
        return;
    }
    // No target is left. The -1 makes OnShowIsDraw and UI_Achieve::OnDraw refuse a claim, and the
    // row hides itself.
    targetID = -1;
    isDraw = false;
    SetShown(&gameObject(), false);
}

void UI_Achieve_Item::OnShowSlider(int _target, int _progress) {
    if (m_Achieve_Slider) {
        // At least 1, so a target of 0 does not give the slider an empty range.
        m_Achieve_Slider->SetMaxValue(static_cast<float>(std::max(1, _target)));
        m_Achieve_Slider->SetValue(static_cast<float>(_progress));
    }
    if (m_Achieve_Progress_Text) m_Achieve_Progress_Text->SetText(std::to_string(_progress) + " / " + std::to_string(_target));
}

void UI_Achieve_Item::OnShowIsDraw() {
    progress = achieveData ? UserData::GetAchiveProgress(achieveData->id) : 0;
    int threshold = 0;
    // Reaching the threshold exactly is enough: for a target of 50, progress 49 is not claimable
    // and 50 is. A target that does not parse is never claimable.
    isDraw = targetID >= 0 && GameTools::TryParseInt(target, threshold) && progress >= threshold;
    SetShown(m_PromptDraw_Obj, isDraw);
    SetInteractable(m_Draw_Btn_Obj, isDraw);
}

void UI_Achieve_Item::OnClick_Draw_Btn() {
    if (isDraw) OnDrawAward(rewardnum);
}

void UI_Achieve_Item::OnDrawAward(const std::string& _rewardNum) {
    int kind = -1;
    GameTools::TryParseInt(reward, kind);
    // Drawn at once, so that a second press while the row slides away draws nothing.
    isDraw = false;
    SetInteractable(m_Draw_Btn_Obj, false);
    if (UI_Achieve::instance) UI_Achieve::instance->OnDraw(itemid, targetID, kind, _rewardNum, id, itemType);
}

} // namespace game
