/*
 * Passes a star's click on to the rating panel; the id is read at the click, so the value Init set
 * last counts.
 */
#include "game/rewards/UI_Rate_Star_Item.h"

#include "game/rewards/UI_Rate.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_Rate_Star_Item::Awake() {
    BindClick(&gameObject(), [this] {
        if (UI_Rate::instance) UI_Rate::instance->OnClickStarItem(id);
    });
}

void UI_Rate_Star_Item::Init(int _id) {
    id = _id;
    SetLit(false);
}

void UI_Rate_Star_Item::SetLit(bool lit) { SetShown(gameObject().GetChild(1), lit); }

} // namespace game
