/*
 * Reads one saved place of the award box, keeps its kind and amount for UI_AwardBox to collect,
 * and shows them as icon and text.
 */
#include "game/rewards/UI_AwardBox_Item.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_AwardBox_Item::Awake() {
    m_Award_Img_Obj = gameObject().GetChild(0);
    m_AwardNum_Text_Obj = gameObject().GetChild(1);
}

void UI_AwardBox_Item::Init(int _id) {
    // Init may run before Awake has found the children, so they are fetched here when missing.
    if (!m_Award_Img_Obj) Awake();
    itemID = _id;
    // Hidden first, so a place emptied since the last opening does not keep its old icon.
    SetShown(m_Award_Img_Obj, false);
    SetShown(m_AwardNum_Text_Obj, false);
    UserData::AwardBoxSlot saved = UserData::GetAwardBoxSlot(_id);
    awardType = saved.type;
    awardNum = saved.num;
    // Kind 0 counts as a reward; only negative kinds mean empty.
    isHas = awardType >= 0;
    if (!isHas) return;
    SetShown(m_Award_Img_Obj, true);
    SetShown(m_AwardNum_Text_Obj, true);
    if (GameAward::instance)
        GameAward::instance->OnShowAward_0(m_Award_Img_Obj ? m_Award_Img_Obj->GetComponent<engine::UiImage>() : nullptr,
                                           m_AwardNum_Text_Obj ? m_AwardNum_Text_Obj->GetComponent<engine::Text>() : nullptr,
                                           awardType, awardNum);
}

} // namespace game
