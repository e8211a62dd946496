/*
 * Fills one calendar cell with the caption and the first reward of its day's record.
 */
#include "game/rewards/UI_SignIn_Item.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/UI_Config.h"
#include "game/rewards/GameAward.h"

namespace game {

void UI_SignIn_Item::Init(int _id) {
    id = _id;
    // A label object named "Day" asks for the text "Day_3" on day 3, so renaming the object
    // changes the key.
    if (m_Daily_Text) m_Daily_Text->SetText(UI_Config::GetTxt(m_Daily_Text->gameObject().name() + "_" + std::to_string(_id)));
    const SignInData* rec = UI_Config::GetSignInData(_id);
    // Without a record or a reward, the type is -1 and the amount empty.
    awardType = rec && !rec->itemType.empty() ? rec->itemType[0] : -1;
    awardNum = rec && !rec->num.empty() ? rec->num[0] : "";
    if (GameAward::instance) GameAward::instance->OnShowAward_0(m_Award_Img_Obj, m_AwardNum_Text_Obj, awardType, awardNum);
}

} // namespace game
