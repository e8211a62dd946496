/*
 * Fills one wheel segment with the icon and amount of its prize record: OnEnable blanks both, and
 * Init reveals them only once a record for id is found, so a segment without one stays blank.
 */
#include "game/rewards/UI_Tunetable_Item.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/UI_Config.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_Tunetable.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_Tunetable_Item::OnEnable() {
    if (m_Gold_Img_Obj) SetShown(&m_Gold_Img_Obj->gameObject(), false);
    if (m_Text_Obj) SetShown(&m_Text_Obj->gameObject(), false);
}

void UI_Tunetable_Item::Init() {
    itemData = UI_Config::GetTunetableData(id);
    if (!itemData) return;
    itemType = itemData->itemType;
    if (m_Gold_Img_Obj) SetShown(&m_Gold_Img_Obj->gameObject(), true);
    if (m_Text_Obj) SetShown(&m_Text_Obj->gameObject(), true);
    // Both start as the record's raw values, and GetPrize may replace them, so the segment reads
    // the same as the prize it presents.
    int kind = itemType;
    std::string num = itemData->num;
    UI_Tunetable::GetPrize(*itemData, kind, num);
    // A gold prize shows its amount at the current level, as the gain panel will.
    if (GameAward::instance) GameAward::instance->OnShowAward_0(m_Gold_Img_Obj, m_Text_Obj, kind, num);
}

} // namespace game
