/*
 * Shows the nine saved rewards and grants them together. Opening the panel reads the places and
 * records the filled ones in four vectors that share one index. The collect button runs OnDraw,
 * after an advertisement when there are prizes, and OnDraw grants from those vectors and empties
 * the matching saved places. A turret without a free slot is left saved for another time.
 */
#include "game/rewards/UI_AwardBox.h"

#include "engine/core/Error.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_AwardBox_Item.h"
#include "game/screens/UI_Prompt.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_AwardBox* UI_AwardBox::instance = nullptr;

void UI_AwardBox::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_AwardBox");
    m_Award_List_Tra = &b.Element("m_Award_List_Tra");
    m_FreeDraw_Btn_Obj = &b.Element("m_FreeDraw_Btn_Obj");
    m_Return_Btn_Obj = &b.Element("m_Return_Btn_Obj");
    // Init indexes the places up to kPlaces without a further check, so a layout with too few is
    // refused here.
    if (static_cast<int>(m_Award_List_Tra->children().size()) < kPlaces)
        throw engine::Error("UI_AwardBox: m_Award_List_Tra needs nine places");
    for (engine::GameObject* place : m_Award_List_Tra->children())
        if (!place->GetComponent<UI_AwardBox_Item>()) place->AddComponent<UI_AwardBox_Item>();
    BindClick(m_FreeDraw_Btn_Obj, [this] { OnClick_FreeDraw_Btn(); });
    BindClick(m_Return_Btn_Obj, [this] { OnClick_Return_Btn(); });
}

void UI_AwardBox::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_AwardBox::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_AwardBox::Init() {
    StatisticData::OnStatistic_OnClick("AwardBox");
    // The panel can open repeatedly, so entries from the last opening are dropped first.
    awardTypes.clear();
    awardNums.clear();
    awardPos.clear();
    awardPlaces.clear();
    const auto& places = m_Award_List_Tra->children();
    for (int i = 0; i < kPlaces; ++i) {
        auto* item = places[static_cast<size_t>(i)]->GetComponent<UI_AwardBox_Item>();
        if (!item) continue;
        item->Init(i);
        if (!item->isHas) continue;
        awardTypes.push_back(item->awardType);
        awardNums.push_back(item->awardNum);
        awardPos.push_back(GameAward::UiPoint(item->gameObject()));
        // Empty places are skipped, so an entry's index is not its place. With places 2 and 5
        // filled, awardPlaces is {2, 5}, and entry 1 must empty place 5.
        awardPlaces.push_back(i);
    }
}

void UI_AwardBox::OnClick_FreeDraw_Btn() {
    if (awardTypes.empty()) {
        OnDraw();
        return;
    }
    // Without the advertisement service a prompt is shown, and the prizes and the open panel stay
    // as they are.
    if (!GameAdvert::instance) {
        UI_Prompt::Show(3);
        return;
    }
    GameAdvert::instance->ShowRequestRewardBasedVideo("AwardBoxDraw", [this] { OnDraw(); });
}

void UI_AwardBox::OnDraw() {
    if (!GameAward::instance) {
        // Nothing can be granted: every place keeps its prize.
        UIManager::CloseUI(&gameObject());
        return;
    }
    std::vector<int> types;
    std::vector<std::string> nums;
    std::vector<glm::vec3> from;
    // A festival turret lands boxed in a free slot: as many as there are free slots now.
    size_t freeSlots = 0;
    if (Game* g = Game::instance)
        for (const auto& w : g->m_NoHasTurretItem_List)
            if (w.Get()) ++freeSlots;
    for (size_t k = 0; k < awardTypes.size(); ++k) {
        if (awardTypes[k] == 8) {
            // Skips the reset below as well, so the turret stays saved. With two turrets and one
            // free slot, the first is granted and the second remains in its place.
            if (freeSlots == 0) continue; // kept for a later collection
            --freeSlots;
            GameAward::instance->OnAddAwardAnim(8, awardNums[k], awardPos[k]);
        } else {
            // Other kinds need no slot, so they are gathered and granted in one call after the
            // loop.
            types.push_back(awardTypes[k]);
            nums.push_back(awardNums[k]);
            from.push_back(awardPos[k]);
        }
        UserData::ResetAwardBox(awardPlaces[k]);
    }
    if (!types.empty()) GameAward::instance->OnAddAwardAnim_4(types, nums, from);
    // Cleared so that a second OnDraw before the next opening has nothing to grant.
    awardTypes.clear();
    awardNums.clear();
    awardPos.clear();
    awardPlaces.clear();
    UIManager::CloseUI(&gameObject());
}

void UI_AwardBox::OnClick_Return_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
